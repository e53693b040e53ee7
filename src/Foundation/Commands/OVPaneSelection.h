#pragma once

// Gives the target pane the source pane's selection as a list of ranges, so
// that a pane that replaces another in a split view shows the same
// selection. A pane without text answers an empty list and ignores a list.
template <class TargetPane, class SourcePane>
void CopyPaneSelection(TargetPane& target, SourcePane& source)
{
    target.SelectRanges(source.GetSelectedRanges());
}
