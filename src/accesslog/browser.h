// The log browser: the month's raw records in a scrolling list.
#pragma once

void BrowseLog();
