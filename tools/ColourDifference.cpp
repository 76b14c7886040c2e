/*
 * Turns sRGB colours into Lab and measures the distance between two of them, and separately shows
 * a colour as a colour-blind viewer would see it. Both paths first undo the sRGB encoding, because
 * the matrices work on linear light. Only the simulation encodes its result again, so its output
 * can go straight into the difference. The functions share no state apart from constant tables.
 */
#include "tools/ColourDifference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ColourDifference {
namespace {

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToEncoded(double c) {
    // Simulated channels can leave the 0 to 1 range: pure red under protanopia gives a blue of
    // -0.003882, which becomes 0 here.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// Hue angle in degrees, 0 to 360.
double Hue(double b, double a) {
    if (a == 0 && b == 0) return 0;
    double h = Degrees(std::atan2(b, a));
    // atan2 gives -180 to 180; an angle of -90 becomes 270.
    return h < 0 ? h + 360 : h;
}

using Matrix = double[3][3];

const Matrix& MatrixOf(Vision vision) {
    // Each row of these matrices adds up to about 1, so greys and white pass through nearly
    // unchanged.
    static const Matrix protanopia = {
        {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
    static const Matrix deuteranopia = {
        {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    static const Matrix tritanopia = {
        {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};
    static const Matrix identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    switch (vision) {
        case Vision::Protanopia:
            return protanopia;
        case Vision::Deuteranopia:
            return deuteranopia;
        case Vision::Tritanopia:
            return tritanopia;
        case Vision::Normal:
            break;
    }
    return identity;
}

}  // namespace

Lab ToLab(Color srgb) {
    const double r = ToLinear(srgb.r), g = ToLinear(srgb.g), b = ToLinear(srgb.b);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The cube root and the straight line meet at the threshold, where both give 24/116, so the
    // curve has no jump between dark and light colours.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE2000(const Lab& x, const Lab& y) {
    const double pow25to7 = std::pow(25.0, 7);
    const double meanChroma = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
    // Stretches a for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma grows.
    const double g = 0.5 * (1 - std::sqrt(std::pow(meanChroma, 7) / (std::pow(meanChroma, 7) + pow25to7)));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    const double h1 = Hue(x.b, a1), h2 = Hue(y.b, a2);

    const double dL = y.L - x.L, dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

    const double meanL = (x.L + y.L) / 2, meanC = (c1 + c2) / 2;
    // A colour without chroma has hue 0, so the plain sum is the other colour's hue. Otherwise the
    // mean lies on the shorter arc: 350 and 10 give 0, not 180.
    double meanH = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            meanH = (h1 + h2) / 2;
        else
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rC = 2 * std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + pow25to7));
    const double sL = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sC = 1 + 0.045 * meanC;
    const double sH = 1 + 0.015 * meanC * t;
    // Couples the chroma and hue differences, chiefly for blues: dTheta peaks at mean hue 275 and
    // fades quickly on both sides.
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

double DeltaE2000(Color x, Color y) {
    return DeltaE2000(ToLab(x), ToLab(y));
}

Color Simulate(Color srgb, Vision vision) {
    const Matrix& m = MatrixOf(vision);
    const double in[3] = {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return {static_cast<float>(ToEncoded(out[0])), static_cast<float>(ToEncoded(out[1])),
            static_cast<float>(ToEncoded(out[2])), srgb.a};
}

const char* VisionName(Vision vision) {
    switch (vision) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        case Vision::Normal:
            break;
    }
    return "normal vision";
}

}  // namespace ColourDifference
