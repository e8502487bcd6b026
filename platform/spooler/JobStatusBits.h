#pragma once

#include <QStringList>

#include <cstdint>

namespace spooler {

// The system's job status bits, as its level-1 job record carries them.
namespace jobstatus {
constexpr std::uint32_t kPaused = 0x0001;
constexpr std::uint32_t kError = 0x0002;
constexpr std::uint32_t kDeleting = 0x0004;
constexpr std::uint32_t kSpooling = 0x0008;
constexpr std::uint32_t kPrinting = 0x0010;
constexpr std::uint32_t kOffline = 0x0020;
constexpr std::uint32_t kPaperOut = 0x0040;
constexpr std::uint32_t kPrinted = 0x0080;
constexpr std::uint32_t kDeleted = 0x0100;
constexpr std::uint32_t kBlocked = 0x0200;
constexpr std::uint32_t kUserIntervention = 0x0400;
constexpr std::uint32_t kRestart = 0x0800;
constexpr std::uint32_t kComplete = 0x1000;
}  // namespace jobstatus

// The status bits of a job from the server's words for it: its job-state keyword
// ("pending-held"), its job-state-reasons and the job-printer-state-reasons of its queue.
std::uint32_t jobStatusBits(const QString& state, const QStringList& reasons, const QStringList& printerReasons);

}  // namespace spooler
