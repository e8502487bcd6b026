#pragma once

#include "app/windows/ProductSettings.h"

#include <QString>

#include <optional>

class QWidget;

// Asks the maker's server for the latest version and tells the user whether this one is it.
class VersionCheck {
public:
    struct Outcome {
        QString message;
        QString url;
    };

    VersionCheck(const ProductSettings& settings, QWidget* owner);

    // The whole command: fetch, compare, and the version window; a failed connection ends it
    // with a message instead.
    void run(const QString& current);

    // The version file's text; empty when the server gave none. Nothing when the connection
    // failed; its message has been shown then.
    std::optional<QString> fetchLatestVersion() const;
    // The message and link for the current and the latest version text.
    Outcome compare(const QString& current, const QString& latest) const;

private:
    ProductSettings m_settings;
    QWidget* m_owner;
};
