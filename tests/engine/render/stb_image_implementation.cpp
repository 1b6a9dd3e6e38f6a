// PNG reading for the picture tests; the game itself only writes images.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
