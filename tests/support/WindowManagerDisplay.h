#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace testsupport {

// A private X display (Xvfb) with the Openbox window manager on it, so that windows get the
// frames a desktop gives them; both end with the object.
class WindowManagerDisplay {
public:
    explicit WindowManagerDisplay(QSize screen = QSize(1280, 1024));
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    // Empty when Xvfb, openbox or xdotool is missing or did not start.
    const QString& display() const { return m_display; }
    const QString& failure() const { return m_failure; }

    // Runs xdotool on this display; its output, or nothing when it failed or passed its deadline.
    std::optional<QString> xdotool(const QStringList& arguments, int deadlineMs = 15000) const;
    // The same for any X client program (xwininfo, xprop, import).
    std::optional<QString> run(const QString& program, const QStringList& arguments, int deadlineMs = 15000) const;

private:
    void start(QSize screen);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_openbox;
    QString m_display;
    QString m_failure;
};

}  // namespace testsupport
