#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// The one-argument mathematical functions: the argument's leading number goes through one
// standard function and is written with six significant digits.
class AANumFun : public AAUnaryOperator {
public:
    using AAUnaryOperator::AAUnaryOperator;

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 9997; }

    virtual double Compute(double x) const = 0;
};

class AALog : public AANumFun {
public:
    explicit AALog(AAValue* argument) : AANumFun("log", argument) {}
    double Compute(double x) const override;
};

class AASqrt : public AANumFun {
public:
    explicit AASqrt(AAValue* argument) : AANumFun("sqrt", argument) {}
    double Compute(double x) const override;
};

class AAAbs : public AANumFun {
public:
    explicit AAAbs(AAValue* argument) : AANumFun("abs", argument) {}
    double Compute(double x) const override;
};

class AASin : public AANumFun {
public:
    explicit AASin(AAValue* argument) : AANumFun("sin", argument) {}
    double Compute(double x) const override;
};

class AACos : public AANumFun {
public:
    explicit AACos(AAValue* argument) : AANumFun("cos", argument) {}
    double Compute(double x) const override;
};

class AATan : public AANumFun {
public:
    explicit AATan(AAValue* argument) : AANumFun("tan", argument) {}
    double Compute(double x) const override;
};

class AAArcTan : public AANumFun {
public:
    explicit AAArcTan(AAValue* argument) : AANumFun("atan", argument) {}
    double Compute(double x) const override;
};

class AARadians : public AANumFun {
public:
    explicit AARadians(AAValue* argument) : AANumFun("radians", argument) {}
    double Compute(double x) const override;
};

class AADegrees : public AANumFun {
public:
    explicit AADegrees(AAValue* argument) : AANumFun("degrees", argument) {}
    double Compute(double x) const override;
};

class AAExp : public AANumFun {
public:
    explicit AAExp(AAValue* argument) : AANumFun("exp", argument) {}
    double Compute(double x) const override;
};

// Halves round away from zero.
class AARound : public AANumFun {
public:
    explicit AARound(AAValue* argument) : AANumFun("round", argument) {}
    double Compute(double x) const override;
};

class AAFloor : public AANumFun {
public:
    explicit AAFloor(AAValue* argument) : AANumFun("floor", argument) {}
    double Compute(double x) const override;
};

class AACeil : public AANumFun {
public:
    explicit AACeil(AAValue* argument) : AANumFun("ceil", argument) {}
    double Compute(double x) const override;
};

// A number from 0 to 1 from the process-wide generator, which is never seeded: every launch
// draws the same sequence. The argument is ignored.
class AARand : public AANumFun {
public:
    explicit AARand(AAValue* argument) : AANumFun("rand", argument) {}
    double Compute(double x) const override;
};

}  // namespace weft
