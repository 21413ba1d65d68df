#include "dialogs/update_command.h"

#include <shellapi.h>

#include "settings/language_indexes.h"
#include "dialogs/attention_dlg.h"
#include "update/release_signature.h"
#include "update/update_check.h"
#include "ui/answering_wait.h"
#include "update/win32/cng_crypto.h"
#include "dialogs/download_dlg.h"

namespace gm::win {
namespace {

void Notice(const ui::UiContext& context, int headingIndex, int messageIndex) {
  CAttentionDlg notice(context, context.Text(headingIndex), context.Text(messageIndex), nullptr);
  notice.DoModal();
}

void Notice(const ui::UiContext& context, int messageIndex) { Notice(context, kTextAttention, messageIndex); }

}  // namespace

bool RunUpdateCommand(const ui::UiContext& context, HWND owner, HttpSource& source, const UpdateServer& server,
                      std::wstring_view dataFolder) {
  UpdateCheckOutcome check;
  RunWhileAnswering(owner, [&] { check = CheckForUpdate(source, server, dataFolder); });
  if (check.fetch.error.code != 0) {
    MessageBoxW(nullptr, NetworkErrorMessage(check.fetch.error).c_str(), nullptr,
                MB_OK | MB_ICONERROR);
  }
  if (check.step != UpdateCheckStep::OfferDownload) {
    if (const int text = UpdateCheckNoticeText(check.step)) Notice(context, text);
    return false;
  }

  std::optional<DownloadResult> result;
  {
    CDownloadDlg dialog(context, context.Text(kTextAttention), context.Text(kTextUpdateAvailable),
                        check.localPath, check.installerUrl, source, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    result = dialog.Result();
  }
  if (!result || !InstallerReady(*result)) {
    Notice(context, kTextUpdateCheckFailed);
    return false;
  }
  // Nothing runs that the maker did not sign for this version: the signature published beside the
  // installer must verify with the server's signing key and name the announced version and these
  // bytes. Fetching it and hashing the installer run beside the window's thread.
  ReleaseCheck verified = ReleaseCheck::kUnreadable;
  RunWhileAnswering(owner, [&] {
    CngCrypto crypto;
    verified = VerifyDownloadedRelease(source, crypto, server.signingKey, check.localPath, check.installerUrl,
                                       check.verdict.version);
  });
  if (verified != ReleaseCheck::kVerified) {
    Notice(context, kTextInstallerNotVerified, ReleaseCheckNoticeText(verified));
    return false;
  }
  Notice(context, DownloadDoneNoticeText(*result));
  const auto started = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", check.localPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return started > 32;
}

}  // namespace gm::win
