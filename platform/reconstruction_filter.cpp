#include "platform/reconstruction_filter.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace pc {

namespace {
constexpr double kPi = 3.14159265358979323846;
// The stop band never begins closer to the output's half rate than this
// fraction of the output rate: the bilinear transform has no room there.
constexpr double kHighestEdge = 0.45;
}  // namespace

void ReconstructionFilter::Design(double dac_rate, int output_rate) {
  dac_rate_ = dac_rate;
  output_rate_ = output_rate;
  const double fs = output_rate;
  const double edge = std::min(dac_rate / 2, kHighestEdge * fs);
  // The analogue prototype's stop band edge, pre-warped so that the digital
  // filter's edge lands on `edge`.
  const double warped = 2 * fs * std::tan(kPi * edge / fs);
  const double epsilon = 1 / std::sqrt(std::pow(10.0, kStopDb / 10) - 1);
  const double mu = std::asinh(1 / epsilon) / kOrder;
  for (int k = 0; k < kOrder / 2; ++k) {
    const double theta = kPi * (2 * k + 1) / (2 * kOrder);
    // Inverse Chebyshev: poles at the reciprocals of the Chebyshev poles,
    // zeros on the imaginary axis in the stop band.
    const std::complex<double> chebyshev(-std::sinh(mu) * std::sin(theta),
                                         std::cosh(mu) * std::cos(theta));
    const std::complex<double> pole = warped / chebyshev;
    const std::complex<double> zero(0, warped / std::cos(theta));
    const std::complex<double> p = (2 * fs + pole) / (2 * fs - pole);
    const std::complex<double> z = (2 * fs + zero) / (2 * fs - zero);
    Section& s = sections_[static_cast<size_t>(k)];
    s.a1 = -2 * p.real();
    s.a2 = std::norm(p);
    // The zeros lie on the unit circle; the gain makes each section pass DC
    // unchanged.
    const double b1 = -2 * z.real();
    const double gain = (1 + s.a1 + s.a2) / (2 + b1);
    s.b0 = gain;
    s.b1 = gain * b1;
    s.b2 = gain;
  }
}

double ReconstructionFilter::Run(double x) {
  for (Section& s : sections_) {
    const double y = s.b0 * x + s.s1;
    s.s1 = s.b1 * x - s.a1 * y + s.s2;
    s.s2 = s.b2 * x - s.a2 * y;
    x = y;
  }
  return x;
}

}  // namespace pc
