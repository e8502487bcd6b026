#pragma once

#include "platform/spooler/JobRecords.h"

#include <QByteArray>

// The texts the job operations give callers, in CP932.
namespace mljobtext {

// printer,machine,user,document,data type,status text,bits,priority,position,total,printed,h:m:s y/m/d
QByteArray description(const spooler::JobRecord& job);
// "<id>," then the description, then CR LF: one line of the job list.
QByteArray listLine(const spooler::JobRecord& job);

}  // namespace mljobtext
