#pragma once

#include <QByteArrayView>

class MlForm;
class QIODevice;

// Reads a form file from an opened device into form: header, page table, font table and the page
// selected by number (1 or more) or else by key. Returns 0 or the failure code. Every count, offset
// and length in the file is checked before it is used. Once the header is accepted it replaces the
// form's header and frees what was loaded before, so after a later failure no page is loaded.
int loadForm(QIODevice& file, int pageNumber, QByteArrayView pageKey, MlForm& form);
