#pragma once

#include <QDialog>
#include <QIcon>
#include <QPoint>

#include <memory>
#include <optional>

class CRaceApp;
class QMenu;
class QMenuBar;

namespace Ui {
class CMainDlg;
}

// The main window: the program's commands as buttons and a menu, run on the application's
// folders, stores and tables.
class CMainDlg : public QDialog {
    Q_OBJECT

public:
    enum Command {
        IdAbout = 16,
        IdSpeedSisu = 259,
        IdBabaSisu = 261,
        IdDentaku = 264,
        IdSeason = 1200,
        IdExit = 270,
        IdSetting = 273,
        IdVersionCheck = 32775,
        IdHelp = 57670,
    };
    // The buttons carry the id of their command.
    enum Control {
        IdIcon = 274,
    };

    explicit CMainDlg(CRaceApp& app, QWidget* parent = nullptr);
    ~CMainDlg() override;

    // The system menu with its "ﾊﾞｰｼﾞｮﾝ情報" entry; opened by Alt+Space or a right click.
    QMenu* systemMenu() const { return m_systemMenu; }
    QMenuBar* menuBar() const { return m_menuBar; }

    void onCommand(int id);
    void OnSysCommand(int id);

    static QString helpFileName();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildSystemMenu();
    void restorePosition();
    void applyRestoredFrameOnceFramed(int checksLeft);
    void applyRestoredFrame();
    void savePosition();
    void runSpeedSisuWindow();
    void runBabaSisuWindow();

    void onSpeedSisu();
    void onBabaSisu();
    void onDentaku();
    void onSeason();
    void onSetting();
    void onHelp();
    void onVersionCheck();
    void onExit();

    CRaceApp& m_app;
    std::unique_ptr<Ui::CMainDlg> m_ui;
    QIcon m_icon;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_systemMenu = nullptr;
    // The stored frame position, until the window is on screen and its frame is known.
    std::optional<QPoint> m_restoredFrame;
};
