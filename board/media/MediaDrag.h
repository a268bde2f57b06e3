#pragma once

class BaseGraphicsItem;

// Turns the end of a player drag into an undo step: a move record of the
// item on the page on show, handed to the record manager.
namespace MediaDrag {

void recordMove(BaseGraphicsItem *item, double dx, double dy);

} // namespace MediaDrag
