#pragma once

#include <QString>
#include <QStringList>

// pertn render-form FORM.mfm --page N [--field NAME=VALUE ...] [--row GRID=CELLS ...] [--dpi D]
// --png FILE: one page of a form file with the given field values, rendered by the engine's
// bitmap instance and saved as a PNG. Each --row adds the next row of a grid, its cells
// separated by ",". Runs in an application object with fonts; `arguments` are those after the command's
// name, `engineFolder` the folder of the engine library. The exit code: 0, 1 when rendering
// failed (the message and the engine's code on stderr), 2 for wrong arguments.
int runRenderFormCommand(const QStringList& arguments, const QString& engineFolder);

// The usage line after "pertn render-form".
inline constexpr char kRenderFormUsage[]
    = "FORM.mfm --page N [--field NAME=VALUE ...] [--row GRID=CELLS ...] [--dpi D] --png FILE";
