#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/SRect.h"
#include "foundation/time/STime.h"

namespace weft {

class DC;
class KlxTimelineScale;
class TimelineInfo;

// Walks the dated range of one scale drawing in steps of a calendar unit and draws each
// step's tic, grid line and label. The units differ only in where the walk starts, how it
// steps and which steps are grid or major tics. Made for one drawing pass.
class KlxTimelineScaleWorker {
public:
    // The unit for the scale's points per day: hours, days, months, years or decades.
    static std::unique_ptr<KlxTimelineScaleWorker> CreateFor(KlxTimelineScale& scale);

    explicit KlxTimelineScaleWorker(KlxTimelineScale& scale) : scale_(scale) {}
    virtual ~KlxTimelineScaleWorker() = default;

    virtual void Draw();
    // Where the current step lies: the x of a note of that date.
    virtual double XPositionForTime();

    // The unit's hooks.
    virtual STime StartTime() const { return First(); }
    virtual STime Advance() const { return Last(); }
    virtual bool IsGridTic() const { return true; }
    virtual bool IsMajorTic() const { return false; }
    virtual void Label();

protected:
    TimelineInfo& Timeline() const;
    SRect Frame() const;
    DC* GetDC() const;
    STime First() const;
    STime Last() const;
    double Interval() const;
    STime const& Time() const { return theTime_; }
    void LabelTic();
    void LabelYear();

private:
    void Tic();
    void TicAndGrid();
    void DrawTic();
    void MajorTic();
    void MinorTic();
    void Line(double top, double bottom);
    void Label(std::string const& text, SRect const& rect);

    STime theTime_ = STime::Never();
    double xpos_ = 0;
    KlxTimelineScale& scale_;
};

class KlxTimelineScaleHours : public KlxTimelineScaleWorker {
public:
    using KlxTimelineScaleWorker::KlxTimelineScaleWorker;
    STime StartTime() const override;
    STime Advance() const override;
    bool IsGridTic() const override;
    bool IsMajorTic() const override;
};

class KlxTimelineScaleDays : public KlxTimelineScaleWorker {
public:
    using KlxTimelineScaleWorker::KlxTimelineScaleWorker;
    STime StartTime() const override;
    STime Advance() const override;
    bool IsGridTic() const override;
};

class KlxTimelineScaleMonths : public KlxTimelineScaleWorker {
public:
    using KlxTimelineScaleWorker::KlxTimelineScaleWorker;
    STime StartTime() const override;
    STime Advance() const override;
};

class KlxTimelineScaleYears : public KlxTimelineScaleWorker {
public:
    using KlxTimelineScaleWorker::KlxTimelineScaleWorker;
    STime StartTime() const override;
    STime Advance() const override;
    void Label() override;
};

class KlxTimelineScaleDecades : public KlxTimelineScaleWorker {
public:
    using KlxTimelineScaleWorker::KlxTimelineScaleWorker;
    STime StartTime() const override;
    STime Advance() const override;
    bool IsGridTic() const override;
    bool IsMajorTic() const override;
    void Label() override;
};

}  // namespace weft
