#include "platform/spooler/JobStatusBits.h"

#include <gtest/gtest.h>

namespace {

using namespace spooler::jobstatus;

struct BitsCase {
    const char* state;
    QStringList reasons;
    QStringList printerReasons;
    std::uint32_t expected;
};

// Each row: the server's words for a job (IPP job-state keyword, job-state-reasons and
// job-printer-state-reasons as cupsd reports them) and the bits the system's record shows.
const BitsCase kCases[] = {
    {"pending", {"none"}, {"none"}, 0},
    {"pending-held", {"job-hold-until-specified"}, {"none"}, kPaused},
    // Create-Job without a document yet: held by the server while it waits for the data.
    {"pending-held", {"job-incoming"}, {"none"}, kSpooling},
    {"processing", {"job-printing"}, {"none"}, kPrinting},
    {"processing-stopped", {"printer-stopped"}, {"none"}, kPrinting | kPaused | kBlocked},
    {"canceled", {"job-canceled-by-user"}, {"none"}, kDeleted},
    {"aborted", {"aborted-by-system"}, {"none"}, kError | kDeleted},
    // cups-pdf leaves its completed jobs with this reason: it adds nothing.
    {"completed", {"processing-to-stop-point"}, {"none"}, kPrinted | kComplete},
    {"completed", {"job-completed-with-errors"}, {"none"}, kPrinted | kComplete | kError},
    {"pending-held", {"cups-held-for-authentication"}, {"none"}, kPaused | kUserIntervention},
    // The queue's reasons count whatever their severity ending.
    {"processing", {"job-printing"}, {"media-empty-error", "offline-report"}, kPrinting | kPaperOut | kOffline},
    {"processing", {"job-printing"}, {"media-jam"}, kPrinting | kUserIntervention},
    // A reason is a whole keyword, not a prefix.
    {"processing", {"job-printing"}, {"media-emptyish-error"}, kPrinting},
    {"unknown-state", {"job-incoming"}, {"none"}, kSpooling},
};

TEST(JobStatusBits, FollowTheServersStateAndReasons)
{
    for (const BitsCase& c : kCases) {
        EXPECT_EQ(spooler::jobStatusBits(QString::fromLatin1(c.state), c.reasons, c.printerReasons), c.expected)
            << c.state << " " << c.reasons.join(u',').toStdString() << " " << c.printerReasons.join(u',').toStdString();
    }
}

}  // namespace
