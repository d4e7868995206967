#include "app/main_window.h"

#include "app/engine_list.h"
#include "app/engines_file.h"
#include "app/link_row_look.h"
#include "app/settings_file.h"
#include "app/message_box.h"
#include "app/other_sites_window.h"
#include "app/program_skin.h"
#include "app/result_row_tip.h"
#include "app/whole_file.h"
#include "resources/resource_ids.h"
#include "search/result_filter.h"
#include "search/search_worker.h"
#include "search/start_search.h"
#include "text/wide_text.h"
#include "ui/control_state.h"
#include "ui/transparent_label.h"

namespace app {
namespace {

using enum ControlKind;

FormSpec MainFormSpec() {
  FormSpec spec{"Tarnwick", 50, 50, 690, 547, /*minimizeBox=*/true, /*maximizeBox=*/false, {}};
  spec.controls = {
      {"透明标签1", TransparentLabel, "请输入关键词：", 58, 38, 80, 24},
      {"编辑框1", Edit, "", 147, 38, 303, 24},
      {"按钮1", Button, "给我搜", 466, 37, 80, 28},
      {"按钮2", Button, "关于作者", 555, 37, 80, 28},
      {"选择框_百度", CheckBox, "百度网盘", 57, 91, 100, 16},
      {"选择框_华为", CheckBox, "华为网盘", 173, 92, 100, 16},
      {"选择框_迅雷", CheckBox, "迅雷快传", 269, 92, 100, 16},
      {"选择框_旋风", CheckBox, "QQ旋风", 373, 92, 100, 16},
      {"选择框_360", CheckBox, "360云盘", 476, 92, 100, 16},
      {"选择框_千易", CheckBox, "千易网盘", 572, 92, 100, 16},
      {"选择框_盛大", CheckBox, "盛大网盘", 57, 125, 100, 16},
      {"选择框_爱问", CheckBox, "爱问共享", 173, 126, 100, 16},
      {"选择框_CSDN", CheckBox, "CSDN", 269, 126, 100, 16},
      {"选择框_金山", CheckBox, "金山快盘", 373, 126, 100, 16},
      {"选择框_千脑", CheckBox, "千脑网盘", 476, 126, 100, 16},
      {"选择框_城通", CheckBox, "城通网盘", 572, 125, 100, 16},
      {"选择框_400", CheckBox, "400disk网盘", 57, 159, 100, 16},
      {"选择框_纳米", CheckBox, "纳米盘", 173, 160, 100, 16},
      {"选择框_迅载", CheckBox, "迅载网盘", 269, 160, 100, 16},
      {"选择框_GXP", CheckBox, "GXP网盘", 373, 160, 100, 16},
      {"选择框_good", CheckBox, search::SiteCatalogue()[21].checkBoxLabel, 476, 160, 100, 16},
      {"选择框_115", CheckBox, "115网盘", 572, 159, 100, 16},
      {"选择框_一木禾", CheckBox, "一木禾网盘", 57, 195, 100, 16},
      {"选择框_126", CheckBox, "126disk网盘", 173, 196, 100, 16},
      {"选择框_163", CheckBox, "163网盘", 269, 196, 100, 16},
      {"选择框_vdisk", CheckBox, "vdisk威盘", 373, 196, 100, 16},
      {"选择框1", CheckBox, "其他", 477, 191, 100, 24},
      {"选择框_全部", CheckBox, "全部", 572, 194, 100, 19},
      {"透明标签2", TransparentLabel, "", 0, 223, 696, 24},
      {"选择框_隐藏失效", CheckBox, "隐藏失效", 404, 232, 72, 16},
      {"透明标签3", TransparentLabel, "结果搜索", 480, 232, 48, 16},
      {"编辑框2", Edit, "", 531, 232, 128, 16},
      {"超级按钮1", PictureButton, "", 659, 232, 20, 16, true, true, IDB_FILTER_MAGNIFIER},
      {"超级列表框1", ReportList, "", 8, 255, 673, 282},
      {"超级列表框2", ReportList, "", 8, 255, 673, 282, /*visible=*/false},
      // In the free band between the keyword row and the site check boxes.
      {"透明标签4", TransparentLabel, "搜索引擎：", 466, 71, 60, 16},
      {"组合框1", DropDownList, "", 526, 67, 109, 200, true, true, 0, /*tabAfter=*/"按钮2"},
      {"进度条1", ProgressBar, "", 147, 71, 303, 14, /*visible=*/false},
      {"选择框_检查链接", CheckBox, "检查链接", 57, 70, 80, 16},
  };
  return spec;
}

FilePath Beside(const FilePath& path, const char* name) {
  const size_t slash = path.Wide().find_last_of(L"\\/");
  const std::wstring wideName = text::WideFromGbk(name);
  return slash == std::wstring::npos ? FilePath(wideName) : FilePath(path.Wide().substr(0, slash + 1) + wideName);
}

// The options with the files' paths filled in beside the window's other files.
MainWindowOptions WithFilePaths(MainWindowOptions options) {
  LinkChecksOptions& checks = options.linkChecks;
  if (checks.checksFilePath.empty()) checks.checksFilePath = Beside(options.enginesFilePath, links::kChecksFileName);
  if (checks.verdictFilePath.empty()) checks.verdictFilePath = Beside(options.urlFilePath, links::kVerdictFileName).Gbk();
  if (options.settingsFilePath.empty()) options.settingsFilePath = Beside(options.enginesFilePath, kSettingsFileName);
  return options;
}

void PromptEmptyKeyword(HWND owner) {
  ShowSkinnedMessageBox(owner, "请输入关键字！", "提示", MB_OK);
}

}  // namespace

MainWindow::MainWindow(search::SearchState& state, MainWindowOptions options)
    : state_(state),
      options_(WithFilePaths(std::move(options))),
      resultActions_(options_.resultSeams, state.rowDetails),
      linkChecks_(state, options_.linkChecks),
      form_(MainFormSpec()) {
  form_.OnCreated([this] { OnCreated(); });
  form_.OnShown([this] {
    ShowEngineProblems();
    ShowCheckProblems();
  });
  form_.OnEscape([this] {
    search::StopSearch(state_);
    linkChecks_.Stop();
  });
  form_.OnClicked("选择框_检查链接", [this] { OnCheckLinksClicked(); });
  form_.OnClicked("选择框_隐藏失效", [this] { OnHideDeadClicked(); });
  resultActions_.OnCheckRows([this](HWND list, const std::vector<int>& rows) { linkChecks_.CheckRows(list, rows); });
  form_.OnSelectionChanged("组合框1", [this] { OnEngineChosen(); });
  form_.OnChoiceEnded("组合框1", [this] { OnEngineChoiceEnded(); });
  form_.OnDestroying([this] { OnDestroying(); });
  form_.OnClicked("按钮1", [this] { StartSearch(); });
  form_.OnKeyPressed("编辑框1", [this](int key) {
    if (key != VK_RETURN) return false;
    StartSearch();
    return true;
  });
  form_.OnClicked("选择框_全部", [this] { ToggleAllSites(); });
  form_.OnClicked("选择框1", [this] { OnOtherSitesClicked(); });
  form_.OnClicked("按钮2", [this] { ShowAbout(); });
  form_.OnClicked("超级按钮1", [this] { OnFilterClicked(); });
  form_.OnTextChanged("编辑框2", [this] { search::ResetFilter(state_.controls, state_.linkTally); });
  form_.OnTextChanged("编辑框1", [this] { state_.keyword.SetTyped(ui::HwndGetWideText(state_.controls.keywordBox)); });
  for (const char* list : {"超级列表框1", "超级列表框2"}) {
    form_.OnNotified(list, [this](NMHDR& n) { OnResultListNotify(n); });
    form_.OnCustomDraw(list, [this](NMLVCUSTOMDRAW& draw) { return DrawLinkRow(draw, state_.rowDetails); });
  }
}

bool MainWindow::Create() { return form_.Create(); }

void MainWindow::OnCreated() {
  SkinProgramWindow(form_.Window());
  state_.controls = {
      .window = form_.Window(),
      .keywordBox = Control("编辑框1"),
      .resultList = Control("超级列表框1"),
      .filteredList = Control("超级列表框2"),
      .promptLabel = Control("透明标签1"),
      .statusLabel = Control("透明标签2"),
      .filterBox = Control("编辑框2"),
      .filterButton = Control("超级按钮1"),
      .otherSitesBox = Control("选择框1"),
      .engineList = Control("组合框1"),
      .progressBar = Control("进度条1"),
  };
  // The status line spans the window's width, under the filter box, its caption and
  // its button: its new text after every batch of rows must not paint over them.
  ui::LayUnderSiblings(state_.controls.statusLabel);
  for (HWND list : {state_.controls.resultList, state_.controls.filteredList}) {
    AttachRowTips(list, [this](HWND tipList, int row) { return RowTipText(state_.rowDetails, tipList, row); });
  }
  regexEngine_.Create(search::kResultPattern, "");
  state_.stopping = false;
  state_.gui.Open();
  state_.searchLock = state_.locks.CreateLock();
  ReadWholeFile(options_.urlFilePath, state_.otherSitesText);
  LoadEngines();
  linkChecks_.Start();
  linkChecks_.SetChecking(ReadCheckLinks(options_.settingsFilePath, options_.checkLinksByDefault));
  ui::ButtonSetChecked(Control("选择框_检查链接"), linkChecks_.Checking());
  state_.rowAdded = [this](HWND list, int row, search::RowDetailsId id) { linkChecks_.OnRowAdded(list, row, id); };
  for (int index = 1; index <= search::kSiteCount; ++index) {
    state_.siteCheckBoxes[index - 1] = Control(search::SiteCatalogue()[index - 1].checkBoxName);
  }
}

void MainWindow::OnResultListNotify(NMHDR& notification) {
  if (SilenceListInfoTip(notification)) return;
  // The full list is emptied only for a new search: its rows' details go with them.
  // (The filtered list's rows are copies naming the same details.)
  if (notification.code == static_cast<UINT>(LVN_DELETEALLITEMS) &&
      notification.hwndFrom == state_.controls.resultList) {
    linkChecks_.ListCleared();
    state_.rowDetails.Clear();
    return;
  }
  resultActions_.OnListNotify(Window(), notification);
}

void MainWindow::LoadEngines() {
  engines_ = LoadEnginesFile(options_.enginesFilePath);
  FillEngineList(state_.controls.engineList, engines_.choice);
  state_.engine = CurrentEngine(engines_.choice);
  const search::EngineProfile* shown = ChosenEngine(state_.controls.engineList, engines_.choice);
  writtenEngine_ = shown ? shown->name : std::string();
}

// Once, after the window is up, so that the box has a window to stand over.
void MainWindow::ShowEngineProblems() {
  if (engines_.unreadable) {
    ShowSkinnedMessageBox(Window(), EnginesFileUnreadableMessage(options_.enginesFilePath, engines_.readError),
                          "提示", MB_OK);
    return;
  }
  if (engines_.choice.problems.empty()) return;
  ShowSkinnedMessageBox(Window(), EngineProblemsMessage(options_.enginesFilePath, engines_.choice.problems),
                        "提示", MB_OK);
}

// The choice is for the next search; a running one keeps the engine it began with.
// Every arrow key on the closed list is a choice: the file waits for the last one.
void MainWindow::OnEngineChosen() {
  const search::EngineProfile* chosen = ChosenEngine(state_.controls.engineList, engines_.choice);
  if (!chosen) return;
  state_.engine = std::make_shared<const search::EngineProfile>(*chosen);
}

// The list closed, or the focus left it: the choice it ended on goes into the file.
void MainWindow::OnEngineChoiceEnded() {
  const search::EngineProfile* chosen = ChosenEngine(state_.controls.engineList, engines_.choice);
  if (!chosen || chosen->name == writtenEngine_) return;
  if (SaveCurrentEngine(options_.enginesFilePath, chosen->name)) writtenEngine_ = chosen->name;
}

void MainWindow::OnDestroying() {
  // Closing the window ends a choice too, whatever its list heard of it.
  OnEngineChoiceEnded();
  // Workers are told to leave, and the ones blocked in a message to this window are
  // served while we wait. A worker still fetching or waiting for the lock when the
  // wait ends keeps the lock alive: the process ends under it, and the lock is
  // never deleted while a worker might still take it.
  search::AbandonSearches(state_);
  // The checks end at once: a check inside a slow request is left to end on its own.
  state_.rowAdded = nullptr;
  linkChecks_.End();
  const bool allEnded = state_.jobs.WaitPumping(options_.shutdownWaitMs);
  state_.gui.Close();
  if (allEnded) {
    state_.locks.DeleteLock(state_.searchLock, true);
    state_.searchLock = nullptr;
  }
  if (options_.quitOnClose) PostQuitMessage(0);
}

std::vector<std::string> MainWindow::StartSearch() {
  // A search with the chosen engine settles the choice, wherever the focus is.
  OnEngineChoiceEnded();
  return search::StartSearch(state_, PromptEmptyKeyword);
}

void MainWindow::ToggleAllSites() {
  // An automatic check box has already changed its state when the click is reported, so this reads
  // the new one.
  const bool all = ui::ButtonIsChecked(Control("选择框_全部"));
  for (HWND box : state_.siteCheckBoxes) {
    ui::ButtonSetChecked(box, all);
    // The boxes become enabled whether the sites are being ticked or cleared.
    ui::HwndSetEnabled(box, true);
  }
  // Set directly: only a click by the user opens the other-sites window.
  ui::ButtonSetChecked(Control("选择框1"), all);
}

void MainWindow::OnOtherSitesClicked() {
  HWND box = Control("选择框1");
  // Clearing the tick opens nothing and leaves the stored hosts alone.
  if (!ui::ButtonIsChecked(box)) return;
  ui::ButtonSetChecked(box, true);
  // Returns once the window is gone. The hosts are passed by reference, so confirmed ones are in
  // state_ by then; after a cancel the box stays ticked.
  OtherSitesWindow(state_.otherSitesText, options_.urlFilePath).ShowModal();
}

void MainWindow::ShowCheckProblems() {
  const std::string path = options_.linkChecks.checksFilePath.Gbk();
  if (linkChecks_.Unreadable()) {
    ShowSkinnedMessageBox(Window(), path + " 无法读取，检查链接用内置的规则。", "提示", MB_OK);
    return;
  }
  const std::vector<links::RulesProblem>& problems = linkChecks_.Problems();
  if (problems.empty()) return;
  ShowSkinnedMessageBox(
      Window(), FileProblemsMessage(path + " 有写错的地方，出错的网盘用内置的规则，其余照常可用：\r\n", problems),
      "提示", MB_OK);
}

void MainWindow::OnCheckLinksClicked() {
  const bool on = ui::ButtonIsChecked(Control("选择框_检查链接"));
  linkChecks_.SetChecking(on);
  SaveCheckLinks(options_.settingsFilePath, on);
}

void MainWindow::OnHideDeadClicked() { linkChecks_.SetHidingDead(ui::ButtonIsChecked(Control("选择框_隐藏失效"))); }

// The filter works on the rows shown: with 隐藏失效 ticked, the 失效 ones stay out.
void MainWindow::OnFilterClicked() {
  if (!linkChecks_.HidingDead()) {
    search::ApplyFilter(state_.controls);
    return;
  }
  search::ApplyFilter(state_.controls,
                      [this](HWND list, int row) { return linkChecks_.KeptWhileHiding(list, row); });
}

void MainWindow::ShowAbout() {
  ShowSkinnedMessageBox(Window(), "作者：Tarnwick 开发组\r\n\r\n联系：tarnwick-team@example.com",
                        "关于作者", MB_OK);
}

}  // namespace app
