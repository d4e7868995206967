#include "search/row_details.h"

#include "ui/list_view.h"

namespace search {

RowDetails DetailsOf(const FoundRow& found) {
  RowDetails details;
  details.snippet = found.snippet;
  details.share = links::ReadShareLink(found.link, found.title, found.snippet);
  return details;
}

std::string StateCellText(const RowDetails& details) {
  if (details.verdict.state == links::LinkState::Unchecked) return details.waiting ? "待查" : std::string();
  const std::string text = links::VerdictText(details.verdict);
  return details.verdict.state == links::LinkState::Unknown ? "? " + text : text;
}

RowDetailsId RowDetailsStore::Add(RowDetails details) {
  records_.push_back(std::move(details));
  return firstId_ + static_cast<RowDetailsId>(records_.size()) - 1;
}

const RowDetails* RowDetailsStore::Find(RowDetailsId id) const {
  if (id < firstId_ || id - firstId_ >= static_cast<RowDetailsId>(records_.size())) return nullptr;
  return &records_[static_cast<size_t>(id - firstId_)];
}

RowDetails* RowDetailsStore::Find(RowDetailsId id) {
  return const_cast<RowDetails*>(static_cast<const RowDetailsStore&>(*this).Find(id));
}

void RowDetailsStore::Clear() {
  firstId_ += static_cast<RowDetailsId>(records_.size());
  records_.clear();
  records_.shrink_to_fit();
}

const RowDetails* ListRowDetails(const RowDetailsStore& store, HWND list, int row) {
  return store.Find(ui::ListGetRowData(list, row));
}

}  // namespace search
