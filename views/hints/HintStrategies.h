#pragma once

#include "views/hints/KlxHintStrategy.h"

namespace weft {

// The hints over a map: a sample note beside the note-making hint.
class WeftwanderMapHint : public KlxHintStrategy {
public:
    int type() const override { return 0; }
    SRect createHintPosition() const override;
    void drawSampleNear(SRect const& rect) override;
    void drawHint() override;

private:
    void sampleNote(SPoint const& point);
    // "Drag to make a link" beside a sketched link widget below the sample note.
    void drawLinkHint(SRect const& note);
    void drawLinkWidget(SPoint const& centre);
};

// The hints over an outline: a sample outline and the return key.
class KlxOutlineHint : public KlxHintStrategy {
public:
    int type() const override { return 1; }
    void drawCreateHint(SRect const& rect) override;
    void drawSampleNear(SRect const& rect) override;
    void drawHint() override;

private:
    void sampleOutline(SPoint const& point);
    void sketchDisclosureTriangle(SPoint const& point, bool expanded);
};

// The hints over a chart: a sample chart of three boxes.
class KlxChartHint : public KlxHintStrategy {
public:
    int type() const override { return 2; }
    void drawSampleNear(SRect const& rect) override;
    void drawHint() override;

private:
    void sampleChart(SPoint const& point);
};

}  // namespace weft
