#pragma once

namespace spooler {

// Why a spooler operation failed; each maps to one of the engine's codes.
enum class Error {
    None,
    ServerUnavailable,  // the print server cannot be reached or refused the request
    ServerNotAnswering,  // the print server took the connection but did not answer within the bound
    NoDefaultPrinter,  // no default destination is set
    UnknownPrinter,  // no destination of that name
    DocumentStarted,  // a document is already started on the context
    NoDocument,  // no document is started
    PageStarted,  // a page is still open
    NoPage,  // no page is open
    JobCreateFailed,  // the server did not accept a new job
    OutputFileFailed,  // the output file cannot be written
    PageStartFailed,  // the page cannot be started
    SubmitFailed,  // the document could not be sent to the job
    CancelFailed,  // the job could not be cancelled
    UnknownJob,  // no job of that identifier
    JobRefused,  // the server would not hold, release or restart the job in its present state
    StoreFailed,  // the user's defaults of a queue could not be written
};

// The print server's status of the last request this thread made (an IPP status code, 0 for
// success); the detail behind an Error for whoever keeps the system's own error number.
int lastServerStatus();

// Whether the last connection this thread opened to the print server gave up waiting for it.
bool serverStoppedAnswering();
// ServerNotAnswering when the last connection gave up waiting, else `error`.
Error serverError(Error error);

// A value or the reason it is missing.
template <typename T> struct Result {
    T value{};
    Error error = Error::None;

    bool ok() const { return error == Error::None; }
};

}  // namespace spooler
