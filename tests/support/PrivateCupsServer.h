#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A print server of its own for one test, started by scripts/cups-test-daemon.sh in a temporary
// folder (with the A4-only queue when asked), so that the test may stop it answering or change
// its queues without touching the server other tests share. Stopped and removed at the end.
class PrivateCupsServer {
public:
    enum class Queues { Standard, WithA4Only };

    explicit PrivateCupsServer(Queues queues = Queues::Standard);
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    bool running() const { return m_pid > 0; }
    // The value for CUPS_SERVER.
    QByteArray socket() const { return m_socket; }
    // The folder where its cups-pdf queues write their jobs.
    QString pdfFolder() const { return m_pdfFolder; }
    // SIGSTOP: the daemon keeps its socket, so connections are taken, and answers nothing.
    void freeze();
    void thaw();
    // Runs lpadmin or another CUPS tool on this server; true when it exits 0.
    bool run(const QString& tool, const QStringList& arguments) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_socket;
    QString m_pdfFolder;
    qint64 m_pid = 0;
    bool m_frozen = false;
};

}  // namespace testsupport
