#include "engine/instance/HostApplication.h"

#include "engine/devices/DeviceAccess.h"
#include "engine/devices/OwnApplication.h"
#include "engine/instance/HandleTable.h"

#include <QApplication>
#include <QThread>

#include <memory>

namespace {

// The engine's own application, for a process that has none.
class HostApplication {
public:
    HostApplication()
    {
        // The device access is made first so that it outlives the application: statics end in the
        // reverse order of their making.
        deviceAccess();
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }

    ~HostApplication()
    {
        // Every instance and every context the engine made draws with Qt: they go while the
        // application still stands.
        MlHandleTable::instance().endAll();
        installDeviceAccess(nullptr);
        // An application may only be ended on its own thread; on another the process is ending
        // anyway, and it is left to the system.
        if (m_application->thread() != QThread::currentThread())
            static_cast<void>(m_application.release());
    }

    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

private:
    // Qt keeps the arguments for the application's whole life. The platform is given on the
    // command line, which wins over QT_QPA_PLATFORM: the caller's environment may name a display
    // platform a library has no business opening.
    char m_name[9] = "MLREPORT";
    char m_platformOption[10] = "-platform";
    char m_platform[10] = "offscreen";
    char* m_argv[4] = {m_name, m_platformOption, m_platform, nullptr};
    int m_argc = 3;
    std::unique_ptr<QApplication> m_application;
};

}  // namespace

void startHostApplicationIfNone()
{
    if (QCoreApplication::instance())
        return;
    static HostApplication application;
    markOwnHostApplication();
}
