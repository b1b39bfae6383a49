// Temporary: stands in for the canvas and add steps until they land.
#include "sheet/IconSheet.h"

CIconSheet::~CIconSheet() { delete[] m_tiles; }

int CIconSheet::AddFileImage(CIconFileInfo&, uint8_t*, uint32_t, int, int, int) { return 0; }
