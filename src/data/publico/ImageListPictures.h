#pragma once
// The drawn pictures of the shared image list (ImageList1), put over the numbered stand-ins of
// ImageList::standard() at their positions: the agenda's status faces and clocks, the kinds of
// appointment, first visit, return, group, WhatsApp, the help button's picture and the
// receivables' invoice marks.
class ImageList;

namespace ImageListPictures {

// Draws the pictures into the list at their indexes (0-8, 10-15, 26, 27, 30, 40), 24 by 24.
void drawAgendaPictures(ImageList &list);

} // namespace ImageListPictures
