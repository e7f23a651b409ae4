// Binary table stream images built word by word for the stream tests, with a header that
// checks out (this machine is little-endian, so a word's value is its bytes).
#pragma once

#include <initializer_list>
#include <vector>

#include "Console/Types.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"
#include "Table/TableMemoryStream.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "image words are written as values");

// Sets the size and checksum words of the image.
inline void FixHeader(std::vector<u32>& image) {
  image[0] = static_cast<u32>(image.size() * 4);
  image[1] = CalculateCRC32(&image[2], static_cast<int>(image.size() * 4 - 8));
}

// The header (size, CRC-32 from byte 8 on, magic), then the words.
inline std::vector<u32> MakeImage(std::vector<u32> words) {
  words.insert(words.begin(), {0, 0, CTableMemoryStream::kMagic});
  FixHeader(words);
  return words;
}

// Up to eight type codes packed from the top bits down.
inline u32 TypeWord(std::initializer_list<u32> codes) {
  u32 word = 0;
  int shift = 28;
  for (u32 code : codes) {
    word |= code << shift;
    shift -= 4;
  }
  return word;
}

// One item of PackImage: its type code and the words after the code.
struct SPackedItem {
  u32 code;
  std::vector<u32> words;
};

// The items and the end code, with the type words placed as the writer places them.
inline std::vector<u32> PackImage(const std::vector<SPackedItem>& items) {
  std::vector<u32> words;
  size_t typeWord = 0;
  int shift = -4;
  auto Put = [&](u32 code) {
    if (shift < 0) {
      typeWord = words.size();
      words.push_back(0);
      shift = 28;
    }
    words[typeWord] |= code << shift;
    shift -= 4;
  };
  for (const SPackedItem& item : items) {
    Put(item.code);
    words.insert(words.end(), item.words.begin(), item.words.end());
  }
  Put(ETABLESTREAMITEM_EOF);
  return MakeImage(words);
}

// An image whose header checks out but whose items are broken, with what the disc reader says.
struct SBrokenImage {
  const char* pWhat;
  std::vector<u32> image;
  const char* pMessage;
};

inline std::vector<SBrokenImage> BrokenImages() {
  auto ID = TableTestID;
  std::vector<u32> longString = {TypeWord({9}), ID("s")};
  longString.resize(longString.size() + (CStringPool::kMaxStringLength + 4) / 4, 0x61616161);  // 2,044 'a'
  longString.push_back(0);
  std::vector<u32> deep = {TypeWord({3, 3, 3, 3, 3, 3, 3, 3}), ID("deep")};
  for (int i = 8; i <= CTable::kMaxReadDepth; i += 8) {
    deep.push_back(TypeWord({3, 3, 3, 3, 3, 3, 3, 3}));
  }
  return {
      {"unnamed top-level item", MakeImage({TypeWord({5}), 0, 1}), "Item without a name"},
      {"unnamed item in a table", MakeImage({TypeWord({2, 5, 1}), ID("t"), 0, 1}), "Item without a name"},
      {"binary in a table", MakeImage({TypeWord({2, 10}), ID("t"), ID("b"), 0}), "Attempt to load BINARY data"},
      {"binary at the top", MakeImage({TypeWord({10}), ID("b"), 0}), "Attempt to load BINARY data"},
      {"unknown code", MakeImage({TypeWord({12}), ID("x"), 1}), "Illegal data type"},
      {"end inside a table", MakeImage({TypeWord({3, 0}), ID("t")}), "Illegal data type"},
      {"close at the top", MakeImage({TypeWord({1}), ID("x")}), "Illegal data type"},
      {"value past the end", MakeImage({TypeWord({8}), ID("v"), 1, 2}), "Buffer overrun on read"},
      {"string without its NUL", MakeImage({TypeWord({9}), ID("s"), 0x61616161}), "Buffer overrun on read"},
      {"table without its close",
       MakeImage({TypeWord({2, 5, 5, 5, 5, 5, 5, 5}), ID("t"), ID("a"), 1, ID("b"), 2, ID("c"), 3, ID("d"), 4, ID("e"),
                  5, ID("f"), 6, ID("g"), 7}),
       "Buffer overrun on read"},
      {"string over the pool's limit", MakeImage(longString), "String too long"},
      {"nesting too deep", MakeImage(deep), "Tables nested too deeply"},
  };
}
