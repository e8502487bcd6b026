#include "app/windows/MainDlg.h"

#include "app/output/MobileBaseUrl.h"
#include "app/output/PrintPaper.h"
#include "app/resources/StringTable.h"
#include "app/screens/BabaSisuDlg.h"
#include "app/screens/ControlId.h"
#include "app/screens/DentakuDlg.h"
#include "app/screens/SeasonDlg.h"
#include "app/screens/SpeedSisuDlg.h"
#include "app/screens/VersionInfoDlg.h"
#include "app/shell/DayData.h"
#include "app/shell/ProgramFolder.h"
#include "app/shell/RaceApp.h"
#include "app/shell/TempFolderLock.h"
#include "app/windows/DayArchive.h"
#include "app/windows/ProductSettings.h"
#include "app/windows/SettingDlg.h"
#include "app/windows/VersionCheck.h"
#include "app/windows/WindowRect.h"
#include "platform/profile/Profile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UserInterface.h"
#include "ui_MainDlg.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <array>

namespace {

// How long the stored frame waits for the window manager's frame: 40 checks 25 ms apart.
constexpr int kFrameChecks = 40;
constexpr int kFrameCheckMs = 25;

const QString kWindowRectValue = QStringLiteral("Windows Rect");

constexpr int kRaceCardArchive = 1;
constexpr int kSeisekiArchive = 2;

// The window's answer to a Temp folder in use: wait for it when the user says so.
TempFolderLock::WaitNotice askToWait(QWidget* parent)
{
    return [parent](const QString& message) {
        return ui::message(message + QStringLiteral("\n終わるまで待ちますか？"), ui::Buttons::OkCancel,
                           ui::Icon::Information, parent)
            == ui::Answer::Ok;
    };
}

struct MenuItem {
    int id;
    const char16_t* text;
};

constexpr std::array<MenuItem, 4> kFunctionItems{{
    {CMainDlg::IdSpeedSisu, u"ｽﾋﾟｰﾄﾞ指数の計算(&S)"},
    {CMainDlg::IdBabaSisu, u"馬場指数の計算(&B)"},
    {CMainDlg::IdDentaku, u"電卓(&A)"},
    {CMainDlg::IdSeason, u"成績集計(&K)..."},
}};

constexpr std::array<MenuItem, 2> kHelpItems{{
    {CMainDlg::IdHelp, u"ﾍﾙﾌﾟ(&H)"},
    {CMainDlg::IdVersionCheck, u"ﾊﾞｰｼﾞｮﾝﾁｪｯｸ(&V)"},
}};

QString commandObjectName(int id)
{
    return QStringLiteral("cmd_%1").arg(id);
}

}  // namespace

CMainDlg::CMainDlg(CRaceApp& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_ui(std::make_unique<Ui::CMainDlg>()),
      m_icon(QStringLiteral(":/pertn/icons/pertn.png"))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_103"));
    // The program's own window: it may be minimised, as its icon painting expects; its size is fixed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(m_icon);
    m_ui->iconLabel->setPixmap(m_icon.pixmap(32, 32));
    buildMenu();
    buildSystemMenu();

    const std::array<std::pair<QPushButton*, int>, 4> buttons{{
        {m_ui->speedSisuButton, IdSpeedSisu},
        {m_ui->babaSisuButton, IdBabaSisu},
        {m_ui->dentakuButton, IdDentaku},
        {m_ui->exitButton, IdExit},
    }};
    tagControls({{IdIcon, m_ui->iconLabel}});
    for (const auto& [button, id] : buttons) {
        tagControls({{id, button}});
        connect(button, &QPushButton::clicked, this, [this, id = id] { onCommand(id); });
    }
    // The menu item 終了(&E) and the button do the same: one owner of Alt+E, or Qt takes the key
    // as ambiguous and only moves the focus on the first press.
    if (!m_menuBar->isNativeMenuBar())
        m_ui->exitButton->setShortcut(QKeySequence());
    restorePosition();
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::buildMenu()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menu_127"));
    auto addItem = [this](QWidget* owner, const MenuItem& item) {
        auto* action = new QAction(QString::fromUtf16(item.text), owner);
        action->setObjectName(commandObjectName(item.id));
        connect(action, &QAction::triggered, this, [this, id = item.id] { onCommand(id); });
        owner->addAction(action);
    };
    QMenu* functions = m_menuBar->addMenu(QStringLiteral("機能(&F)"));
    for (const MenuItem& item : kFunctionItems)
        addItem(functions, item);
    addItem(m_menuBar, {IdSetting, u"設定(&I)"});
    addItem(m_menuBar, {IdExit, u"終了(&E)"});
    QMenu* help = m_menuBar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    for (const MenuItem& item : kHelpItems)
        addItem(help, item);
    // Window managers keep Alt+Space for their own window menu, so the About box is here too.
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    about->setObjectName(QStringLiteral("aboutAction"));
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IdAbout); });
    layout()->setMenuBar(m_menuBar);
}

void CMainDlg::buildSystemMenu()
{
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("systemMenu"));
    QAction* close = m_systemMenu->addAction(QStringLiteral("閉じる(&C)"));
    connect(close, &QAction::triggered, this, &QDialog::close);
    const QString about = loadString(101);
    if (!about.isEmpty()) {
        m_systemMenu->addSeparator();
        QAction* action = m_systemMenu->addAction(about);
        action->setObjectName(commandObjectName(IdAbout));
        connect(action, &QAction::triggered, this, [this] { OnSysCommand(IdAbout); });
    }
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(shortcut, &QShortcut::activated, this, [this] { m_systemMenu->popup(mapToGlobal(QPoint(0, 0))); });
}

void CMainDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_systemMenu->popup(event->globalPos());
}

void CMainDlg::OnSysCommand(int id)
{
    if (id >= 16 && id <= 31) {
        const ProductSettings product = ProductSettings::read(m_app.profile());
        CVersionInfoDlg dialog({product.notice, product.mailAddress, product.homePage}, this);
        dialog.exec();
    }
}

void CMainDlg::onCommand(int id)
{
    switch (id) {
    case IdSpeedSisu:
        onSpeedSisu();
        break;
    case IdBabaSisu:
        onBabaSisu();
        break;
    case IdDentaku:
        onDentaku();
        break;
    case IdSeason:
        onSeason();
        break;
    case IdSetting:
        onSetting();
        break;
    case IdHelp:
        onHelp();
        break;
    case IdVersionCheck:
        onVersionCheck();
        break;
    case IdExit:
        onExit();
        break;
    default:
        break;
    }
}

void CMainDlg::onSpeedSisu()
{
    TempFolderLock temp(m_app.tempDir());
    if (!temp.acquire(askToWait(this)))
        return;
    const DayDataFiles dayFiles(m_app.tempDir());
    const DayArchive archive(m_app, kRaceCardArchive, this);
    if (!archive.chosen())
        return;
    ui::WaitCursor wait;
    if (!(archive.files() ? loadRaceCardDay(m_app, *archive.files()) : loadRaceCardDay(m_app)))
        return;
    wait.restore();
    runSpeedSisuWindow();
    dropHorses(m_app);
}

void CMainDlg::onBabaSisu()
{
    TempFolderLock temp(m_app.tempDir());
    if (!temp.acquire(askToWait(this)))
        return;
    const DayDataFiles dayFiles(m_app.tempDir());
    const DayArchive archive(m_app, kSeisekiArchive, this);
    if (!archive.chosen())
        return;
    ui::WaitCursor wait;
    if (!(archive.files() ? loadSeisekiDay(m_app, *archive.files()) : loadSeisekiDay(m_app)))
        return;
    wait.restore();
    runBabaSisuWindow();
}

void CMainDlg::runSpeedSisuWindow()
{
    CSpeedSisuDlg dialog(m_app.raceCardFile(), m_app.horseFile(), {m_app.kijyunTimeTable(), m_app.babaSisuTable()},
                         m_app.tempDir(), MobileBaseUrl(m_app.profile()), this);
    dialog.setSirusiTable(&m_app.sirusiTable());
    dialog.setPaper(printPaper(m_app.profile()));
    dialog.exec();
}

void CMainDlg::runBabaSisuWindow()
{
    CBabaSisuDlg dialog(m_app.seisekiFile(), m_app.haraiFile(), m_app.kijyunTimeTable(), m_app.babaSisuTable(), this);
    dialog.exec();
}

void CMainDlg::onSeason()
{
    const FigureTables tables{m_app.kijyunTimeTable(), m_app.babaSisuTable()};
    SeasonDlg dialog(m_app.GetRaceFolder(), m_app.GetSeisekiFolder(), tables, m_app.sirusiTable(), programFolder(),
                     this);
    dialog.exec();
}

void CMainDlg::onDentaku()
{
    CDentakuDlg dialog({m_app.kijyunTimeTable(), m_app.babaSisuTable()}, this);
    dialog.exec();
}

void CMainDlg::onSetting()
{
    CSettingDlg dialog(m_app.GetRaceFolder(), m_app.GetSeisekiFolder(), this);
    dialog.setPaper(printPaper(m_app.profile()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_app.SetRaceFolder(dialog.raceFolder());
    m_app.SetSeisekiFolder(dialog.seisekiFolder());
    setPrintPaper(m_app.profile(), dialog.paper());
}

void CMainDlg::onVersionCheck()
{
    VersionCheck check(ProductSettings::read(m_app.profile()), this);
    check.run(m_app.GetProductVersion());
}

QString CMainDlg::helpFileName()
{
    return QStringLiteral("ぺるたん.html");
}

void CMainDlg::onHelp()
{
    if (shell::open(helpFileName()) <= 32)
        ui::message(loadString(901).arg(helpFileName()), ui::Buttons::Ok, ui::Icon::Warning, this);
}

void CMainDlg::onExit()
{
    savePosition();
    accept();
}

void CMainDlg::closeEvent(QCloseEvent* event)
{
    savePosition();
    QDialog::closeEvent(event);
}

void CMainDlg::restorePosition()
{
    const auto rect = parseWindowRect(m_app.profile().getString(CRaceApp::profileSection(), kWindowRectValue));
    if (!rect)
        return;
    // A frame saved on a screen that is gone, or reaching past this one, comes back on a screen.
    const QRect frame(rect->topLeft(), kRestoredSize);
    m_restoredFrame = ui::fitInto(frame, ui::availableArea(frame)).topLeft();
    move(*m_restoredFrame);
}

void CMainDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_restoredFrame)
        windowHandle()->installEventFilter(this);
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        applyRestoredFrameOnceFramed(kFrameChecks);
    }
    return QDialog::eventFilter(watched, event);
}

// A window manager puts its frame round the window a moment after the window first shows, later
// on a busy machine: the frame is waited for, for as long as a window manager takes at most, so
// that the stored frame is applied as a frame. Without a window manager there is none to wait for.
void CMainDlg::applyRestoredFrameOnceFramed(int checksLeft)
{
    if (!m_restoredFrame)
        return;
    if (windowHandle()->frameMargins().isNull() && checksLeft > 0) {
        QTimer::singleShot(kFrameCheckMs, this, [this, checksLeft] { applyRestoredFrameOnceFramed(checksLeft - 1); });
        return;
    }
    applyRestoredFrame();
}

void CMainDlg::applyRestoredFrame()
{
    // A window manager's frame is known only once the window is on screen: sizing or moving
    // before that places the inner area where the frame belongs.
    const QMargins frame = windowHandle()->frameMargins();
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(kRestoredSize - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    ui::moveFrameTo(this, *m_restoredFrame);
    m_restoredFrame.reset();
}

void CMainDlg::savePosition()
{
    // The restored rectangle, also while minimised or maximised.
    // frameGeometry() may still lack a frame noted before the window manager had framed the window.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QRect outer = normal.marginsAdded(frame);
    m_app.profile().writeString(CRaceApp::profileSection(), kWindowRectValue, formatWindowRect(outer));
}
