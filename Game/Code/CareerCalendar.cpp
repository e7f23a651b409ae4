// The calendar's page (circuit) and the menu item remembered for each page.
#include "Game/Code/CareerManager.h"

int gCareerEventLastGameTypeIndex = 0;
int CalendarSubMenuCurItem[16] = {-1};
