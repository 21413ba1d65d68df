#include "update/der_signature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gm {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// An INTEGER of `n` bytes, all `fill`, after the optional `lead` byte.
std::vector<std::uint8_t> Integer(std::size_t n, std::uint8_t fill, int lead = -1) {
  std::vector<std::uint8_t> out{0x02, static_cast<std::uint8_t>(n + (lead >= 0 ? 1 : 0))};
  if (lead >= 0) out.push_back(static_cast<std::uint8_t>(lead));
  out.insert(out.end(), n, fill);
  return out;
}

std::vector<std::uint8_t> Sequence(const std::vector<std::uint8_t>& r, const std::vector<std::uint8_t>& s) {
  std::vector<std::uint8_t> out{0x30, static_cast<std::uint8_t>(r.size() + s.size())};
  out.insert(out.end(), r.begin(), r.end());
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

TEST(DerSignature, SmallestIntegersArePaddedToThirtyTwoBytes) {
  const auto raw = P256SignatureFromDer(Bytes({0x30, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02}));
  ASSERT_TRUE(raw);
  P256Signature expected{};
  expected[31] = 0x01;
  expected[63] = 0x02;
  EXPECT_EQ(*raw, expected);
}

TEST(DerSignature, AFullSizeIntegerKeepsItsSignByte) {
  // r = 0x80 repeated 32 times needs its leading zero; s = 0x7F repeated 32 times must not have one.
  const auto der = Sequence(Integer(32, 0x80, 0x00), Integer(32, 0x7F));
  ASSERT_EQ(der.size(), 2u + 35u + 34u);
  const auto raw = P256SignatureFromDer(der);
  ASSERT_TRUE(raw);
  for (std::size_t i = 0; i < 32; ++i) {
    EXPECT_EQ((*raw)[i], 0x80);
    EXPECT_EQ((*raw)[32 + i], 0x7F);
  }
}

// Every encoding but the distinguished one is refused.
TEST(DerSignature, OnlyStrictDerIsAccepted) {
  const auto good = Sequence(Integer(32, 0x80, 0x00), Integer(32, 0x11));
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0x00);
  std::vector<std::uint8_t> longForm = good;
  longForm.insert(longForm.begin() + 1, 0x81);  // 30 81 45 ...: a long form for a short length
  std::vector<std::uint8_t> shortSequence = good;
  shortSequence[1] -= 1;
  std::vector<std::uint8_t> innerTrailing = Sequence(Integer(1, 0x01), Integer(1, 0x02));
  innerTrailing.push_back(0x00);
  innerTrailing[1] += 1;  // the extra byte inside the sequence
  const struct {
    const char* name;
    std::vector<std::uint8_t> der;
  } cases[] = {
      {"empty", {}},
      {"only a header", Bytes({0x30, 0x00})},
      {"byte after the sequence", trailing},
      {"byte inside the sequence after s", innerTrailing},
      {"long-form sequence length", longForm},
      {"sequence length too short", shortSequence},
      {"SET instead of SEQUENCE", Bytes({0x31, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02})},
      {"BIT STRING instead of INTEGER", Bytes({0x30, 0x06, 0x03, 0x01, 0x01, 0x02, 0x01, 0x02})},
      {"one integer only", Bytes({0x30, 0x03, 0x02, 0x01, 0x01})},
      {"three integers", Bytes({0x30, 0x09, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02, 0x02, 0x01, 0x03})},
      {"empty integer", Bytes({0x30, 0x05, 0x02, 0x00, 0x02, 0x01, 0x02})},
      {"r is zero", Bytes({0x30, 0x06, 0x02, 0x01, 0x00, 0x02, 0x01, 0x02})},
      {"s is zero", Bytes({0x30, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x00})},
      {"negative r", Bytes({0x30, 0x06, 0x02, 0x01, 0x80, 0x02, 0x01, 0x02})},
      {"leading zero not needed", Bytes({0x30, 0x07, 0x02, 0x02, 0x00, 0x01, 0x02, 0x01, 0x02})},
      {"long-form integer length", Bytes({0x30, 0x07, 0x02, 0x81, 0x01, 0x01, 0x02, 0x01, 0x02})},
      {"integer longer than the sequence", Bytes({0x30, 0x06, 0x02, 0x05, 0x01, 0x02, 0x01, 0x02})},
      {"33 significant bytes", Sequence(Integer(33, 0x11), Integer(1, 0x01))},
      {"34 bytes with a zero first", Sequence(Integer(33, 0x80, 0x00), Integer(1, 0x01))},
  };
  EXPECT_TRUE(P256SignatureFromDer(good));
  for (const auto& c : cases) {
    EXPECT_FALSE(P256SignatureFromDer(c.der)) << c.name;
  }
}

}  // namespace
}  // namespace gm
