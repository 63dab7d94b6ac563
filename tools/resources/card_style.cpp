#include "tools/resources/card_style.h"

namespace cardvale::resources {
namespace {

CourtPalette ModernCourt() {
    CourtPalette p;
    p.skin = QColor(246, 214, 186);
    p.hair[0] = QColor(120, 72, 38);
    p.hair[1] = QColor(232, 178, 62);
    p.hair[2] = QColor(226, 222, 214);
    p.gold = QColor(238, 184, 44);
    p.robe[0] = QColor(200, 24, 48);
    p.robe[1] = QColor(32, 78, 160);
    p.robe[2] = QColor(28, 120, 88);
    p.robe[3] = QColor(34, 40, 86);
    p.robe2[0] = QColor(32, 78, 160);
    p.robe2[1] = QColor(200, 24, 48);
    p.robe2[2] = QColor(200, 24, 48);
    p.robe2[3] = QColor(200, 24, 48);
    p.trim = QColor(30, 30, 36);
    p.white = QColor(252, 250, 244);
    p.line = QColor(34, 30, 36);
    p.field = QColor(250, 246, 236);
    return p;
}

CourtPalette TraditionalCourt() {
    CourtPalette p;
    p.skin = QColor(250, 226, 196);
    p.hair[0] = QColor(236, 186, 40);
    p.hair[1] = QColor(236, 186, 40);
    p.hair[2] = QColor(236, 186, 40);
    p.gold = QColor(246, 196, 32);
    for (int s = 0; s < 4; ++s) {
        p.robe[s] = s % 2 == 0 ? QColor(204, 32, 36) : QColor(28, 56, 140);
        p.robe2[s] = s % 2 == 0 ? QColor(28, 56, 140) : QColor(204, 32, 36);
    }
    p.trim = QColor(16, 16, 16);
    p.white = QColor(255, 255, 255);
    p.line = QColor(16, 16, 16);
    p.field = QColor(255, 255, 255);
    return p;
}

CardStyle MakeDefault() {
    CardStyle s;
    s.code = "001";
    s.paper = QColor(255, 255, 255);
    s.paperShade = QColor(244, 244, 240);
    s.outline = QColor(96, 96, 100);
    s.suitColour[0] = s.suitColour[1] = QColor(204, 20, 44);
    s.suitColour[2] = s.suitColour[3] = QColor(24, 24, 30);
    s.frame = QColor(180, 150, 70);
    s.court = ModernCourt();
    return s;
}

CardStyle MakeClassic() {
    CardStyle s;
    s.code = "002";
    s.paper = QColor(253, 250, 240);
    s.paperShade = QColor(240, 234, 218);
    s.outline = QColor(80, 72, 64);
    s.suitColour[0] = s.suitColour[1] = QColor(184, 18, 28);
    s.suitColour[2] = s.suitColour[3] = QColor(18, 18, 18);
    s.frame = QColor(28, 56, 140);
    s.court = TraditionalCourt();
    s.court.field = QColor(253, 250, 240);
    s.serif = true;
    return s;
}

// The 16 colours of the classic VGA palette only.
CardStyle MakeSixteen() {
    CardStyle s;
    s.code = "003";
    s.paper = s.paperShade = QColor(255, 255, 255);
    s.outline = QColor(0, 0, 0);
    s.suitColour[0] = s.suitColour[1] = QColor(255, 0, 0);
    s.suitColour[2] = s.suitColour[3] = QColor(0, 0, 0);
    s.frame = QColor(0, 0, 128);
    CourtPalette& p = s.court;
    p.skin = QColor(255, 255, 255);
    p.hair[0] = p.hair[1] = p.hair[2] = QColor(255, 255, 0);
    p.gold = QColor(255, 255, 0);
    for (int k = 0; k < 4; ++k) {
        p.robe[k] = k % 2 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255);
        p.robe2[k] = k % 2 == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0);
    }
    p.trim = QColor(0, 0, 0);
    p.white = QColor(255, 255, 255);
    p.line = QColor(0, 0, 0);
    p.field = QColor(255, 255, 255);
    s.flat = true;
    return s;
}

CardStyle MakeFourColour() {
    CardStyle s = MakeDefault();
    s.code = "4CL";
    s.suitColour[0] = QColor(204, 20, 44);
    s.suitColour[1] = QColor(22, 92, 196);
    s.suitColour[2] = QColor(18, 128, 60);
    s.suitColour[3] = QColor(24, 24, 30);
    s.fourColour = true;
    return s;
}

CardStyle MakeChildren() {
    CardStyle s = MakeDefault();
    s.code = "KID";
    s.paper = QColor(255, 253, 246);
    s.paperShade = QColor(255, 244, 222);
    s.suitColour[0] = QColor(236, 48, 92);
    s.suitColour[1] = QColor(250, 120, 20);
    s.suitColour[2] = QColor(40, 150, 70);
    s.suitColour[3] = QColor(60, 70, 190);
    s.frame = QColor(250, 170, 40);
    s.court.robe[0] = QColor(236, 72, 120);
    s.court.robe[1] = QColor(250, 140, 40);
    s.court.robe[2] = QColor(70, 170, 90);
    s.court.robe[3] = QColor(80, 100, 210);
    for (int k = 0; k < 4; ++k) s.court.robe2[k] = QColor(250, 210, 60);
    s.court.field = QColor(255, 248, 226);
    s.fourColour = true;
    s.childlike = true;
    return s;
}

CardStyle MakeTraditional() {
    CardStyle s = MakeClassic();
    s.code = "ENG";
    s.paper = QColor(255, 255, 255);
    s.paperShade = QColor(246, 246, 246);
    s.frame = QColor(16, 16, 16);
    s.court.field = QColor(255, 255, 255);
    s.serif = true;
    return s;
}

}  // namespace

QColor SuitColour(const CardStyle& style, Suit suit) {
    return style.suitColour[static_cast<int>(suit)];
}

const CardStyle& DefaultStyle() {
    static const CardStyle style = MakeDefault();
    return style;
}
const CardStyle& ClassicStyle() {
    static const CardStyle style = MakeClassic();
    return style;
}
const CardStyle& SixteenColourStyle() {
    static const CardStyle style = MakeSixteen();
    return style;
}
const CardStyle& FourColourStyle() {
    static const CardStyle style = MakeFourColour();
    return style;
}
const CardStyle& ChildrenStyle() {
    static const CardStyle style = MakeChildren();
    return style;
}
const CardStyle& TraditionalStyle() {
    static const CardStyle style = MakeTraditional();
    return style;
}

}  // namespace cardvale::resources
