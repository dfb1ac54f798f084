#pragma once

class ChannelList;
class PagePane;

// Writes "powiadom_plik.htm" from "powiadom.htm" for the alert channel's first new item
// (the item tags stay when it has none) and loads it into the pop-up notice's pane.
void BuildAlertNoticePage(const ChannelList& list, PagePane* pane);
