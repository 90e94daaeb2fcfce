// The PNG writer's implementation, compiled once for the preview tool.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
