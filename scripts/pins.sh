# The third-party sources the builds fetch with apt's own client, each pinned
# once, here: Debian's source package and version, and the SHA-256 of the
# upstream tarball its .dsc lists. Sourced by the scripts that fetch, build and
# pack them; cmake/Windows.cmake reads the same lines.
LIBSPNG_VERSION=0.7.3
LIBSPNG_PACKAGE=libspng=0.7.3-3
LIBSPNG_SHA256=a50cadbe808ffda1a7fab17d145f52a23b163f34b3eb3696c7ecb5a52340fc1d
