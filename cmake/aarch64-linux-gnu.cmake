# Cross-compiling for the phones' processor (64-bit ARM) with Debian's cross compiler and the
# arm64 libraries installed beside the machine's own (multiarch). Tests run under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# With the library architecture set, libraries and package files come from the arm64 folders
# (/usr/lib/aarch64-linux-gnu) and never the machine's own; headers are shared (/usr/include).
# Programs run under qemu with HEIST_ARM64_SYSROOT as their root for libraries (qemu -L): the
# folder whose lib/ld-linux-aarch64.so.1 is the loader of the same C library the arm64
# libraries come from. Here that is / (the multiarch libc6:arm64 beside Bullet, Recast and
# SQLite); the cross compiler's /usr/aarch64-linux-gnu holds another build of the C library,
# and its loader beside the multiarch libc.so.6 makes a forked child spin before it can exec.
set(HEIST_ARM64_SYSROOT "/" CACHE PATH "arm64 library root qemu runs the programs with")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${HEIST_ARM64_SYSROOT}")
