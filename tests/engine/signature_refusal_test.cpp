// A driver package whose signature Windows does not trust: which answers of
// the setup library say so, and that every step installing a package then
// fails with the reason in the error text and the log, never a success.
#include "engine_support.h"
#include "engine/device_ops.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "engine/signature_errors.h"
#include "fake_setupapi.h"
#include "platform/log_sink.h"

namespace {
const char kId[] = "USB\\VID_5F3C&PID_0101";

TEST(SignatureErrors, WhatCountsAsARefusedSignature)
{
    // The numbers as Windows documents them, so that a wrong definition shows.
    struct Case {
        DWORD code;
        const char* name;
        bool signature;
    };
    const Case cases[] = {
        { 0xE000022F, "ERROR_NO_CATALOG_FOR_OEM_INF", true },
        { 0xE000023F, "ERROR_NO_AUTHENTICODE_CATALOG", true },
        { 0xE0000240, "ERROR_AUTHENTICODE_DISALLOWED", true },
        { 0xE0000242, "ERROR_AUTHENTICODE_TRUST_NOT_ESTABLISHED", true },
        { 0xE0000243, "ERROR_AUTHENTICODE_PUBLISHER_NOT_TRUSTED", true },
        { 0xE0000244, "ERROR_SIGNATURE_OSATTRIBUTE_MISMATCH", true },
        { 0xE0000245, "ERROR_ONLY_VALIDATE_VIA_AUTHENTICODE", true },
        { 0xE0000247, "ERROR_DRIVER_STORE_ADD_FAILED", true },
        { 0xE000024B, "ERROR_FILE_HASH_NOT_IN_CATALOG", true },
        // The setup library's HRESULT forms of the same codes.
        { 0x800F022F, "SPAPI_E_NO_CATALOG_FOR_OEM_INF", true },
        { 0x800F0242, "SPAPI_E_AUTHENTICODE_TRUST_NOT_ESTABLISHED", true },
        { 0x800F0247, "SPAPI_E_DRIVER_STORE_ADD_FAILED", true },
        { 0x800F024B, "SPAPI_E_FILE_HASH_NOT_IN_CATALOG", true },
        // The trust provider and the certificates.
        { 0x800B0100, "TRUST_E_NOSIGNATURE", true },
        { 0x800B0004, "TRUST_E_SUBJECT_NOT_TRUSTED", true },
        { 0x800B0001, "TRUST_E_PROVIDER_UNKNOWN", true },
        { 0x800B0111, "TRUST_E_EXPLICIT_DISTRUST", true },
        { 0x800B0101, "CERT_E_EXPIRED", true },
        { 0x800B0109, "CERT_E_UNTRUSTEDROOT", true },
        { 0x800B010A, "CERT_E_CHAINING", true },
        { 0x800B010C, "CERT_E_REVOKED", true },
        { 0x80096004, "TRUST_E_CERT_SIGNATURE", true },
        { 0x80096010, "TRUST_E_BAD_DIGEST", true },
        { 0x80092010, "CRYPT_E_REVOKED", true },
        { 577, "ERROR_INVALID_IMAGE_HASH", true },
        { 0x80070241, "HRESULT of ERROR_INVALID_IMAGE_HASH", true },
        // Failures of another kind keep their own handling.
        { 0, "no error", false },
        { ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED", false },
        { ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND", false },
        { 0x80070005, "E_ACCESSDENIED", false },
        { 0xE0000235, "ERROR_IN_WOW64", false },
        { 0x800F0235, "SPAPI_E_IN_WOW64", false },
        { 0xE000020B, "ERROR_NO_SUCH_DEVINST", false },
        { 0xE0000203, "ERROR_NO_DRIVER_SELECTED", false },
        { 0xE0000237, "ERROR_INCORRECTLY_COPIED_INF", false },
        // It says the publisher is trusted: not a missing signature.
        { 0xE0000241, "ERROR_AUTHENTICODE_TRUSTED_PUBLISHER", false },
        { 0xE0000248, "ERROR_DEVICE_INSTALL_BLOCKED (a policy, not a signature)", false },
        { 0x0000022F, "a system code with the same low word", false },
        { 0x000B0100, "the certificate facility without the error bit", false },
        { 0x8009000F, "NTE_EXISTS, the same facility as the trust provider's", false },
        { ERROR_CANCELLED, "ERROR_CANCELLED", false },
    };
    for (const Case& c : cases) EXPECT_EQ(c.signature, IsSignatureError(c.code)) << c.name;
    // The definitions these headers lacked.
    EXPECT_EQ(0xE0000247u, static_cast<DWORD>(ERROR_DRIVER_STORE_ADD_FAILED));
    EXPECT_EQ(0xE000024Bu, static_cast<DWORD>(ERROR_FILE_HASH_NOT_IN_CATALOG));
    EXPECT_EQ(577u, static_cast<DWORD>(ERROR_INVALID_IMAGE_HASH));
}

TEST(SignatureErrors, TheReasonGivesTheCodeInHexAndTheSystemsText)
{
    const std::string system = ErrorText(0x800B0100).c_str();
    const std::string reason = SignatureErrorReason(0x800B0100);
    EXPECT_EQ(0u, reason.find("error 0x800B0100")) << reason;
    if (!system.empty()) {
        EXPECT_NE(std::string::npos, reason.find(": " + system.substr(0, system.find_first_of("\r\n")))) << reason;
    }
    EXPECT_EQ(std::string::npos, reason.find('\n')) << reason;
}

// Lines handed to the log sink while it lives.
class LogRecorder : public LogWriter {
public:
    LogRecorder() : m_previous(SetLogWriter(this)) {}
    ~LogRecorder() override { SetLogWriter(m_previous); }
    void Write(const char* text) override { lines.push_back(text); }
    std::vector<std::string> lines;
private:
    LogWriter* m_previous;
};

class SignatureRefusalTest : public EngineTest {
protected:
    void SetUp() override
    {
        g_bRebootRequired = false;
        FakeWindowsCode(8);
        AnswerWow64(false);
        ClearSignatureRefusal();
    }
    std::string Refusal(DWORD code) const
    {
        return "The driver package " + inf.Path() + " is not signed for this Windows; Windows refused it (" +
               SignatureErrorReason(code) + ")\n";
    }
    std::string ErrorTextNow() const { return GetEngineErrorText().c_str(); }
    FakeSetupApi setup;
    TempInf inf{ "korvel_signature.inf", OstrandInf(kId) };
};

}  // namespace

TEST_F(SignatureRefusalTest, TheInfCopyRefusedFailsTheUpdateWhateverTheDevice)
{
    // Refused at the copy, the package is installed neither now nor when the
    // device is next plugged in: no update is tried, no search for hardware.
    enum DeviceState { NoDevice, Present, Unplugged };
    struct Case {
        const char* name;
        DeviceState device;
        bool windows2000Prompt;  // the Ex form, which may ask to plug the device in
        DWORD error;
        bool wow64;  // a 32-bit program on 64-bit Windows: the INF copy is all it may do
    };
    const Case cases[] = {
        { "present", Present, false, 0x800B0100, false },
        { "never seen", NoDevice, false, 0xE000022F, false },
        { "unplugged", Unplugged, false, 0xE0000242, false },
        { "present, Ex", Present, true, 0x800F0247, false },
        { "never seen, Ex", NoDevice, true, 0xE0000244, false },
        { "present, under WOW64", Present, false, 0x800B0109, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.devices.clear();
        if (c.device != NoDevice) {
            FakeDevice device{ kId };
            if (c.device == Unplugged) device.status = CR_NO_SUCH_DEVINST;
            setup.devices.push_back(device);
        }
        setup.calls.clear();
        setup.copyInfError = c.error;
        AnswerWow64(c.wow64);
        g_strEngineError = "";
        ClearSignatureRefusal();
        EXPECT_FALSE(c.windows2000Prompt ? UpdateDeviceDriverEx(kId, inf.Path().c_str())
                                         : UpdateDeviceDriver(kId, inf.Path().c_str()));
        EXPECT_EQ(0, setup.Count("UpdateDriver"));
        EXPECT_EQ(0, setup.Count("Reenumerate"));
        EXPECT_EQ(c.error, SignatureRefusal());
        const std::string text = ErrorTextNow();
        EXPECT_EQ(text.size() - Refusal(c.error).size(), text.find(Refusal(c.error))) << text;
        EXPECT_EQ(0u, text.find("Warning: cannot copy INF file ")) << text;
    }
}

TEST_F(SignatureRefusalTest, TheUpdateRefusedIsAFailureWithItsReason)
{
    setup.devices = { { kId } };
    setup.updateError = 0xE0000243;
    EXPECT_FALSE(UpdateDeviceDriver(kId, inf.Path().c_str()));
    EXPECT_EQ(std::string("Error updating the driver (hid:") + kId + ") with the INF file: " +
                  ErrorText(0xE0000243).c_str() + "\n" + Refusal(0xE0000243),
              ErrorTextNow());
    EXPECT_EQ(0xE0000243u, SignatureRefusal());

    // Another refusal of the update stays what it was: no word of a signature.
    g_strEngineError = "";
    ClearSignatureRefusal();
    setup.updateError = ERROR_ACCESS_DENIED;
    EXPECT_FALSE(UpdateDeviceDriver(kId, inf.Path().c_str()));
    EXPECT_EQ(0u, SignatureRefusal());
    EXPECT_EQ(std::string::npos, ErrorTextNow().find("not signed")) << ErrorTextNow();
}

TEST_F(SignatureRefusalTest, TheDriverFilesRefusedAtEveryStepOfTheirCopy)
{
    // Queued, committed, or one file refused in the silent engine's callback.
    struct Case {
        const char* name;
        DWORD queueError, commitError;
        std::vector<QueueNotice> notices;
        DWORD refusal;
    };
    const std::string folder = inf.Path().substr(0, inf.Path().rfind('\\') + 1);
    const char target[] = "C:\\windows\\system32\\drivers\\Vexo_USBdrv64_10_02.sys";
    const Case cases[] = {
        { "queueing", 0x800F024B, 0, {}, 0x800F024B },
        { "the commit", 0, 0xE0000247, {}, 0xE0000247 },
        { "a file's copy", 0, 0,
          { { SPFILENOTIFY_COPYERROR, folder, "Vexo_USBdrv64_10_02.sys", target, 0x800B0109 } }, 0x800B0109 },
        { "a file's copy, another error", 0, 0,
          { { SPFILENOTIFY_COPYERROR, folder, "Vexo_USBdrv64_10_02.sys", target, ERROR_ACCESS_DENIED } }, 0 },
    };
    g_bSilent = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.queueError = c.queueError;
        setup.commitError = c.commitError;
        setup.commitNotices = c.notices;
        g_strEngineError = "";
        ClearSignatureRefusal();
        EXPECT_FALSE(InstallDriverFiles(inf.Path().c_str()));
        EXPECT_EQ(c.refusal, SignatureRefusal());
        const std::string text = ErrorTextNow();
        if (c.refusal) {
            EXPECT_EQ(text.size() - Refusal(c.refusal).size(), text.find(Refusal(c.refusal))) << text;
        } else {
            EXPECT_EQ(std::string::npos, text.find("not signed")) << text;
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SignatureRefusalTest, TheEngineFailsLogsTheReasonAndForgetsItAtItsNextCall)
{
    setup.devices = { { kId } };
    setup.copyInfError = 0x800B0100;
    LogRecorder log;
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-inf", inf.Path(), "install" }));
    EXPECT_EQ(0x800B0100u, SignatureRefusal());
    EXPECT_EQ(0, setup.Count("UpdateDriver"));
    const std::vector<std::string> expectedLog = { Refusal(0x800B0100), "STATUS_FAILURE\n" };
    ASSERT_LE(3u, log.lines.size());
    EXPECT_EQ(expectedLog, std::vector<std::string>(log.lines.end() - 3, log.lines.end() - 1));
    // The talking engine shows the reason in its error box, then the failure.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find(Refusal(0x800B0100))) << boxes[0].text;
    EXPECT_EQ("Failed trying to install the driver\n", boxes[1].text);

    setup.copyInfError = 0;
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({ "-inf", inf.Path(), "install" }));
    EXPECT_EQ(0u, SignatureRefusal());
}
