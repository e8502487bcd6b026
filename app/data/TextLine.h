#pragma once

#include <QByteArray>

class QIODevice;

// The next line of a text file in text mode: without its LF or CR LF.
QByteArray readTextLine(QIODevice& device);
