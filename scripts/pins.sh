# The third-party sources the builds fetch with apt's own client, each pinned
# once, here: Debian's source package and version, and the SHA-256 of the
# upstream tarball its .dsc lists. Sourced by the scripts that fetch, build and
# pack them; cmake/Windows.cmake reads the same lines.
LIBSPNG_VERSION=0.7.3
LIBSPNG_PACKAGE=libspng=0.7.3-3
LIBSPNG_SHA256=a50cadbe808ffda1a7fab17d145f52a23b163f34b3eb3696c7ecb5a52340fc1d
# NanoSVG: not a source package but Debian's binary package, from the release
# named here; the SHA-256 is the .deb's. Its two headers and copyright file are
# copied into 3rdparty/nanosvg; scripts/check-nanosvg.sh compares them with it.
NANOSVG_SUITE=trixie
NANOSVG_PACKAGE=libnanosvg-dev:amd64=0.0~git20241219.ea6a6ac-1
NANOSVG_SHA256=9177e29af2cbffa6a2ccae15fb800260ecb51db5809a7e4b5ce70b4b4b73c629
