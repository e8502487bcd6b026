#pragma once

#include "engine/include/mlreport.h"

// mlGetPrintDC and mlDeletePrintDC after the platform's devices are installed; mlPrintDialog is
// MlContext::printDialog.
namespace mlprintdialog {

// The context the user chose, or 0 when the dialog was cancelled or no context could be made.
MLHDC getPrintDC(char* buffer);
// 0, or -24 for a handle that is not a live context of getPrintDC.
int deletePrintDC(MLHDC dc);

}  // namespace mlprintdialog
