#pragma once

// The last open error, one value for the whole process.
int openError();
void setOpenError(int code);
