#pragma once
// Grid columns as wide as their titles.
class QTableView;

namespace Forms {

// Makes every column of the grid at least as wide as its title, now and whenever the grid's
// font or style changes (a form moved into its tab takes the window's font) and when it is
// first shown; the grid scrolls sideways rather than cut a title. A column the user narrows
// afterwards stays so (its title's tool tip, where the model gives one, shows the whole text).
void fitColumnTitles(QTableView *grid);

} // namespace Forms
