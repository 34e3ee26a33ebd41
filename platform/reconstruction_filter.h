// The low-pass behind a DAC: it takes away the images that the DAC's steps
// leave above half its sample rate, as the analogue filter on a sound card's
// output does.
//
// An inverse Chebyshev filter of kOrder poles (flat in the pass band, at
// least kStopDb down everywhere in the stop band), made digital by the
// bilinear transform at the output's rate and run as cascaded second-order
// sections. The stop band begins at half the DAC's rate (or a little under
// the output's own half rate, where that is lower); the pass band is flat,
// within 1 dB, to 0.8 of that edge.
#pragma once

#include <array>

namespace pc {

class ReconstructionFilter {
 public:
  static constexpr int kOrder = 10;
  static constexpr double kStopDb = 50;

  // Designs the filter for a DAC at `dac_rate` Hz heard at `output_rate` Hz.
  // The state is kept, so a change of rate does not click.
  void Design(double dac_rate, int output_rate);
  // The filter's next output for input `x`.
  double Run(double x);
  double dac_rate() const { return dac_rate_; }
  int output_rate() const { return output_rate_; }

 private:
  struct Section {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double s1 = 0, s2 = 0;
  };
  std::array<Section, kOrder / 2> sections_{};
  double dac_rate_ = 0;
  int output_rate_ = 0;
};

}  // namespace pc
