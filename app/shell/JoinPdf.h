#pragma once

#include <QString>
#include <QStringList>

// Joins the pages of the PDF files, in their order, into one PDF file written through a temporary
// name in its folder and renamed over `target` only when whole. Empty, or what went wrong.
QString JoinPdf(const QStringList& parts, const QString& target);
