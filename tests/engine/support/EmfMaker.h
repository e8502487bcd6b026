#pragma once

// Writes an enhanced metafile with libEMF: a frame of 1000 × 1000 hundredths of a millimetre filled
// with a solid red box. False when it cannot be written.
bool writeRedMetafile(const char* path);
