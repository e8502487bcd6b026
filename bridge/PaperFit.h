#pragma once

#include "bridge/RMirelAccessApi.h"

#include <QByteArrayList>
#include <QString>

#include <optional>

// Which paper a form page is printed on and how it is placed there: a page on paper of another
// size is scaled to fit it whole and centred, never cut.
namespace paperfit {

// The papers a user may choose, by paper size code.
inline constexpr int kA3 = 8;
inline constexpr int kA4 = 9;
inline constexpr int kB4 = 12;

struct PageFit {
    int paper = 0;  // paper size code
    int scale = 100;  // percent
    int offsetX = 0;  // hundredths of a millimetre from the paper's top left corner
    int offsetY = 0;
};

// The paper for a page whose form asks for `formPaper`, when the user asked for `wanted` (0 for
// the form's own) and the queue takes `media` (PWG names, custom size ranges among them; empty
// when it does not tell, or for a file) and prints on `defaultMedia` unless told: the paper asked
// for when the queue takes it; for the form's own paper that the queue does not take, the queue's
// default paper, the one loaded, when it is one of the usual sizes (A4 for most home printers),
// else the largest usual size the queue names. Nullopt when the user's choice is not taken.
RMIRELACCESS_API std::optional<int> choosePaper(int formPaper, int wanted, const QByteArrayList& media,
                                                const QByteArray& defaultMedia = {});

// The scale and centring of a page of `width` x `height` (tenths of a millimetre) in `orientation`
// (1 portrait, 2 landscape) on `paper` in the same orientation; 100 % at the corner for the form's
// own paper or a paper the table does not know.
RMIRELACCESS_API PageFit fit(int paper, int formPaper, int orientation, int width, int height);

// The name of a paper the user may choose ("A4"), or its code; empty or 0 for another.
RMIRELACCESS_API QString paperName(int paper);
RMIRELACCESS_API int paperOfName(const QString& name);

}  // namespace paperfit
