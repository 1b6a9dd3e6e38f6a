// The stb libraries the renderer uses, compiled once here rather than linked from the
// system, so every target (phones, browsers) builds them the same way. The rectangle packer
// comes first so the font packer uses it.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
