/*
 * Hands out the address of one function-local static, so callers share a single writable set. The
 * initialiser is positional: its values must stay in the order in which the struct declares its
 * fields.
 */
#include "Shell/Code/ShMessageBoxGraphics.h"

CShMessageBoxGraphics* CShMessageBoxGraphics::GetDefault() {
  static CShMessageBoxGraphics s_cDefault = {
      46,
      10,
      20,
      18,
      8,
      6,
      22,
      34,
      gColor4(255, 128, 64, 32),
      gColor4(255, 160, 160, 160),
      gColor4(255, 160, 160, 160),
      gColor4(255, 160, 160, 64),
      {{50, 129, 243, 255}, {50, 129, 243, 255}, {50, 129, 243, 255}, {50, 129, 243, 255}},
      {0xFDCECF6A, 0xAC36106D, 0x0E77BE22, 0xC85DB8AD, 0xD2876CD0, 0x3BE4C9E5, 0x02A2A376,
       0xCF307CB4, 0xF11BD23E, 0x1A54F4AA, 0x8E20D763, 0xE9ED85E2, 0xEA4B7FA3, 0xF091ABDE,
       0x19F20EEB, 0x4971A429, 0xD9EE5548, 0x6720FDDC, 0x6775427A, 0x01113296, 0x956CF974},
  };
  return &s_cDefault;
}
