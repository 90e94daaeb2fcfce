# Cross-compiling for the phones' processor (64-bit ARM) with Debian's cross compiler and the
# arm64 libraries installed beside the machine's own (multiarch). Tests run under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# With the library architecture set, libraries and package files come from the arm64 folders
# (/usr/lib/aarch64-linux-gnu) and never the machine's own; headers are shared (/usr/include).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
