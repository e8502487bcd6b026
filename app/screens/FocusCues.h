#pragma once

#include <QObject>
#include <QString>

// Keeps the focus visible on every window. Qt's styles draw the focus frame only after a Tab
// or a shortcut moved the focus, so the focus a window sets itself (the calculator after its
// messages) would show nowhere; and a default button, outlined already, looks the same with
// the focus as without. Installed on the application, with its style, for the object's lifetime.
class FocusCues : public QObject {
    Q_OBJECT

public:
    FocusCues();
    ~FocusCues() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_styleName;
};
