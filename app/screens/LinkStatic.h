#pragma once

#include <QColor>
#include <QLabel>

// A static text that looks and acts like a web link: coloured and underlined, painted in the
// highlight colour under the mouse, its target as tooltip, opened with the system's handler on
// a click. The control attaches itself when first polished, after the dialog has set it up.
class CLinkStatic : public QLabel {
    Q_OBJECT

public:
    explicit CLinkStatic(QWidget* parent = nullptr);

    QString linkTarget() const { return m_linkTarget; }
    void SetLinkTarget(const QString& target);
    void SetUnderlined(bool underlined);
    void MarkVisited(bool visited);
    bool isVisited() const { return m_visited; }
    bool isMouseOver() const { return m_mouseOver; }
    QColor textColor() const;

    // Opens a target as the shell does, else with the browser's command; above 32 is success.
    virtual int OpenLink(const QString& target);
    // The text shown when a link cannot be opened with result r.
    static QString failureText(int r);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void attach();
    void applyFont();
    void fitToText();
    void setMouseOver(bool over);

    QString m_linkTarget;
    QColor m_linkColor{0, 0, 0xEE};
    QColor m_visitedColor{0x55, 0x1A, 0x8B};
    QColor m_hoverColor;
    bool m_mouseOver = false;
    bool m_visited = false;
    bool m_underlined = true;
    bool m_attached = false;
};
