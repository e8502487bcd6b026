/*
 * Draws a label as a link and, on a left click released inside it, opens the target; it then takes
 * the visited colour, or beeps and shows a warning. Setup waits for the first polish event, which
 * fills a missing target or text from the other and then sets font, size, cursor and tooltip.
 * Until then the target and underline setters just store their values. The colour comes from the
 * hover and visited flags, so code that changes either also asks for a repaint.
 */
#include "app/screens/LinkStatic.h"

#include "platform/shell/Shell.h"
#include "platform/ui/UserInterface.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

// Result 32 is itself a failure with its own text below, so success is tested with > and not >=.
constexpr int kSuccessAbove = 32;

struct Failure {
    int result;
    const char* text;
};

constexpr std::array<Failure, 13> kFailures{{
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
}};

// The browser command cut at the document's place, or whole when it has none.
QString commandBeforePlaceholder(const QString& command)
{
    // The quoted form is tried first so that its opening quote is cut off too: prog "%1" becomes
    // prog and a blank, where a search for the bare %1 would leave a stray quote behind.
    qsizetype at = command.indexOf(QStringLiteral("\"%1\""));
    if (at < 0)
        at = command.indexOf(QStringLiteral("%1"));
    return at < 0 ? command : command.left(at);
}

}  // namespace

CLinkStatic::CLinkStatic(QWidget* parent)
    : QLabel(parent), m_hoverColor(QApplication::palette().color(QPalette::Highlight))
{
    setTextFormat(Qt::PlainText);
    // Without tracking, move events arrive only while a button is held, and the hover colour would
    // not follow the pointer.
    setMouseTracking(true);
}

QString CLinkStatic::failureText(int r)
{
    for (const Failure& failure : kFailures) {
        if (failure.result == r)
            return QString::fromLatin1(failure.text);
    }
    return QStringLiteral("Unknown Error (%1) occurred.").arg(r);
}

bool CLinkStatic::event(QEvent* event)
{
    // The flag lets the setup run once, so a later polish event cannot replace a font or geometry
    // set since.
    if (event->type() == QEvent::Polish && !m_attached)
        attach();
    return QLabel::event(event);
}

void CLinkStatic::attach()
{
    m_attached = true;
    if (m_linkTarget.isEmpty())
        m_linkTarget = text();
    if (text().isEmpty())
        setText(m_linkTarget);
    // The font comes before the fit, because fitToText measures with the label's current font.
    applyFont();
    fitToText();
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_linkTarget);
}

void CLinkStatic::SetLinkTarget(const QString& target)
{
    m_linkTarget = target;
    if (!m_attached)
        return;
    fitToText();
    setToolTip(m_linkTarget);
}

void CLinkStatic::SetUnderlined(bool underlined)
{
    m_underlined = underlined;
    if (!m_attached)
        return;
    applyFont();
    update();
}

void CLinkStatic::MarkVisited(bool visited)
{
    m_visited = visited;
    update();
}

void CLinkStatic::applyFont()
{
    QFont linkFont = parentWidget() ? parentWidget()->font() : QApplication::font();
    linkFont.setUnderline(m_underlined);
    setFont(linkFont);
}

void CLinkStatic::fitToText()
{
    // Shrinks the label to its text, so that the empty room around it neither lights up nor takes
    // clicks. The alignment decides which part of the old rectangle is kept: centred text 80 wide
    // in a label 200 wide at x 10 moves to 10 + 60 = 70.
    const QSize textSize = QFontMetrics(font()).size(Qt::TextSingleLine, text());
    const QRect old = geometry();
    const Qt::Alignment align = alignment();
    QRect fitted(old.topLeft(), textSize);
    if (align & Qt::AlignVCenter)
        fitted.moveTop(old.top() + (old.height() - textSize.height()) / 2);
    if (align & Qt::AlignHCenter)
        fitted.moveLeft(old.left() + (old.width() - textSize.width()) / 2);
    else if (align & Qt::AlignRight)
        fitted.moveRight(old.right());
    setGeometry(fitted);
}

QColor CLinkStatic::textColor() const
{
    if (m_mouseOver)
        return m_hoverColor;
    return m_visited ? m_visitedColor : m_linkColor;
}

void CLinkStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(textColor());
    painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

void CLinkStatic::setMouseOver(bool over)
{
    if (m_mouseOver == over)
        return;
    m_mouseOver = over;
    update();
}

void CLinkStatic::mouseMoveEvent(QMouseEvent* event)
{
    // A held button keeps the moves coming after the pointer has left the label, so the position
    // has to be tested.
    setMouseOver(rect().contains(event->position().toPoint()));
    QLabel::mouseMoveEvent(event);
}

void CLinkStatic::leaveEvent(QEvent* event)
{
    setMouseOver(false);
    QLabel::leaveEvent(event);
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const int r = OpenLink(m_linkTarget);
    if (r > kSuccessAbove) {
        MarkVisited(true);
        return;
    }
    QApplication::beep();
    ui::message(QStringLiteral("Unable to open hyperlink:\n\n") + failureText(r), ui::Buttons::Ok, ui::Icon::Warning,
                this);
}

int CLinkStatic::OpenLink(const QString& target)
{
    const int r = shell::open(target);
    if (r > kSuccessAbove)
        return r;
    // The fallback's own result replaces the first one; without a browser command the shell's
    // result is returned, so the warning explains that failure.
    const QString command = shell::htmlOpenCommand();
    if (command.isEmpty())
        return r;
    return shell::startCommand(commandBeforePlaceholder(command) + QLatin1Char(' ') + target);
}
