#pragma once
// Records to mutate at random, and the mutation, for the tests that read what comes of them.

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace mutation {

inline const char* const SgfSeeds[] = {
    "(;FF[4]GM[40]CA[UTF-8]SZ[8]PB[a]PW[b]AB[dd][ee]AW[ed][de];B[cb];W[cc];B[bc];W[hh];B[dc];"
    "W[hg];B[cd.cbbcdccdcb](;W[gg];B[ff])(;W[aa]))",
    "(;FF[4]GM[4]SZ[15]LL[4];B[hh];W[hi];B[ih];W[ii];B[jh];W[ji];B[kh];W[ki];B[gh])",
    "(;GM[40]SZ[64:20]AB[aa:cc];W[Zt];B[dd])",
    "mail header (;GM[40]SZ[ 12 ]PB[\\]x\\\\]PW[y\\\r\nz]C[a (;B[aa]) comment];B[];W[bb]"
    "((;B[cc];W[dd])(;B[ee]))(;W[ff]))(;GM[4]SZ[9];B[aa]) trailing",
    "(;AddBlack[aa][bb]GaMe[40]SiZe[10]\r(;B[cc]\r;W[dd]\n(;B[ee](;W[ff])(;W[gg]))(;B[hh])))",
    "(;GM[4]SZ[13:15]CA[windows-1251]PB[\xc0\xed\xff]PW[\xc1\xee\xf0\xff];B[aa];W[mo];B[AE]"
    ";AE[aa];B[bb])",
    "(;GM[40]SZ[9](;B[aa](;W[bb](;B[cc](;W[dd]))))(;B[ee](;W[ff](;B[gg]))))",
};

inline const char* const PsqSeeds[] = {
    "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\n9,9,1523\r\n9,8,2011\r\n10,10,998\r\n7,8,0\r\n"
    "11,11,12\r\n6,8,30\r\n8,7,5\r\n10,8,44\r\npbrain-a.zip\r\npbrain-b.zip\r\n-1\r\n"
    "1,Freestyle\r\n",
    "Piskvorky 20x15, 11:11, 0\n20,15,99999999999\n1,1\n 3 , 4 , 5 \n-1\n",
    "Piskvorky 9X9\n1,1,0\r\n2,2,0\r\nfirst\r\nsecond\r\nthird\r\n-1\r\n3,3\r\n",
};

// One to five edits: a byte changed, inserted or taken away, or a piece of the record
// copied elsewhere, each byte put in taken from pieces.
inline std::string Mutated(std::string text, std::string_view pieces, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 5);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = rng() % text.size();
    const char piece = pieces[rng() % pieces.size()];
    switch (rng() % 4) {
    case 0:
      text[at] = piece;
      break;
    case 1:
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), piece);
      break;
    case 2:
      // A piece of the record again somewhere else: more nodes, brackets, lines.
      text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 12));
      break;
    default:
      text.erase(at, 1 + rng() % 3);
      break;
    }
  }
  return text;
}

} // namespace mutation
