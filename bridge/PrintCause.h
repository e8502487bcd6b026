#pragma once

#include <QString>

// Why a print failed, as a user can act on it.
enum class PrintCause {
    None,
    NoPrinter,  // no default printer is set up
    ServerUnavailable,  // the print server cannot be reached
    ServerNotAnswering,  // the print server took the connection and did not answer
    QueueStopped,
    QueueRefusing,  // the queue does not accept jobs
    PaperNotTaken,  // the queue does not take the paper chosen
};

// The cause in plain words for the queue and paper named; empty for None.
QString causeText(PrintCause cause, const QString& queue, const QString& paper);
