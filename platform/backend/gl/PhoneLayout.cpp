/*
 * Fits the phone viewport into a framebuffer and converts window points into that viewport's
 * pixels.
 */
#include "platform/backend/gl/PhoneLayout.h"

#include <cmath>

PhoneLayout PhoneLayout::Fit(int fbWidth, int fbHeight, float ratio) {
    PhoneLayout l;
    l.framebufferWidth = std::max(fbWidth, 0);
    l.framebufferHeight = std::max(fbHeight, 0);
    l.pixelRatio = ratio > 0 ? ratio : 1.0f;
    // The viewport stays at zero size here, so Contains refuses every point.
    if (l.framebufferWidth == 0 || l.framebufferHeight == 0) return l;
    // Full height is tried first: 1920 x 1080 gives 498.46, so the viewport becomes 498 x 1080 at
    // x = 711.
    float fitWidth = static_cast<float>(l.framebufferHeight) * kAspect;
    if (fitWidth <= static_cast<float>(l.framebufferWidth)) {
        l.height = l.framebufferHeight;
        l.width = std::max(1, static_cast<int>(std::lround(fitWidth)));
    } else {
        l.width = l.framebufferWidth;
        l.height =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(l.framebufferWidth) / kAspect)));
    }
    l.x = (l.framebufferWidth - l.width) / 2;
    l.y = (l.framebufferHeight - l.height) / 2;
    return l;
}

Vector2 PhoneLayout::WindowToScreen(Vector2 p) const {
    float fx = p.x * pixelRatio;
    // The flip uses the framebuffer's height, not the viewport's, because y still counts the bars
    // at this point.
    float fy = static_cast<float>(framebufferHeight) - p.y * pixelRatio;
    return {fx - static_cast<float>(x), fy - static_cast<float>(y)};
}

bool PhoneLayout::Contains(Vector2 s) const {
    return s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(width) && s.y < static_cast<float>(height);
}
