#include <gmock/gmock.h>

#include "engine/strings.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

// Runs of ASCII are read a word at a time; a sequence on either side of a word's edge is still read whole.
TEST(Utf8, ASequenceAfterALongRunOfAsciiIsReadWhole) {
  const std::string ascii(13, 'x');
  EXPECT_EQ(EncryptionCode::DecompressString(EncryptionCode::CompressString(Cat(ascii, "\xFF", ascii, "碧\xE7"))),
            Cat(ascii, "\uFFFD", ascii, "碧\uFFFD"));
  EXPECT_TRUE(IsValidUtf8(Cat(ascii, "碧", ascii, ascii)));
  EXPECT_FALSE(IsValidUtf8(Cat(ascii, ascii, "\xE7\xA2", ascii)));
  EXPECT_FALSE(IsValidUtf8(Cat(ascii, "\xE7")));
}

}  // namespace
}  // namespace biluo
