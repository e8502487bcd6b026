#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Race forms for the report printer's tests: pages 1 to `pages`, page n holding every field name
// of runners 1 to n (the ranked names in their four variants), compiled with the form compiler.
namespace testform {

// Every field name a page for `runners` runners holds, in the order the source places them.
QStringList fieldNames(int runners);
// The form's source; `leftOut` names a field no page holds.
QString source(int pages, const QString& leftOut = {});
// The compiled form written as `name` into `folder`.
bool write(const QString& folder, const QString& name, int pages, const QString& leftOut = {});

// The form's own past-run texts that the shipped race form leaves out: the newspaper's texts of
// ours stand in for them.
bool shippedFormLeavesOut(const QString& name);

}  // namespace testform
