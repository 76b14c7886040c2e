// How far apart two colours look: CIELAB from sRGB (D65), the CIEDE2000 difference, and simulated colour
// vision deficiencies, for checking that the band palette reads apart.
#pragma once

#include "platform/core/Math.h"

namespace ColourDifference {

struct Lab {
    double L = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

// An sRGB colour (alpha ignored) in CIELAB, D65 white.
Lab ToLab(Color srgb);
// The CIEDE2000 colour difference (kL = kC = kH = 1); about 2 is just noticeable, 25 plainly different.
double DeltaE2000(const Lab& x, const Lab& y);
double DeltaE2000(Color x, Color y);
// The colour as seen with a full deficiency of one kind of cone (linear-RGB matrices of Machado, Oliveira
// and Fernandes 2009, severity 1).
Color Simulate(Color srgb, Vision vision);
const char* VisionName(Vision vision);

}  // namespace ColourDifference
