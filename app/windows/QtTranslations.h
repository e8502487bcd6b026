#pragma once

#include <QTranslator>

// Qt's own texts (the file and folder dialogs, the buttons of the questions) in Japanese, as the
// rest of the program is, whatever the user's locale; installed for the object's lifetime.
class QtJapaneseTranslations {
public:
    QtJapaneseTranslations();
    ~QtJapaneseTranslations();
    QtJapaneseTranslations(const QtJapaneseTranslations&) = delete;
    QtJapaneseTranslations& operator=(const QtJapaneseTranslations&) = delete;

    // False when Qt's Japanese catalogue is not installed (Debian's qt6-translations-l10n).
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};
