/*
 * Tests the device-list reader. parseListLine sorts one line into a device, a line to skip, or a
 * malformed line carrying an error text. readLists reads files and "-" (the standard input given
 * to it) in order, appends devices to a vector, writes one error line per malformed line and stops
 * only on an unreadable list. describe flattens a ListedDevice to one string so each case compares
 * one value. ListFile puts a list file in the test's temporary folder and removes it when it goes.
 */
#include "poller/DeviceList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "poller/ResultForms.h"
#include "tests/app/OutputCapture.h"

using quarlin::poll::ListedDevice;
using quarlin::poll::ListLine;
using quarlin::test::OutputCapture;

namespace {

// A device in one line: "text|host|port|address|community", address and
// community empty when absent ("-" for a community given as nothing).
std::string describe(const ListedDevice& device) {
    return device.text + "|" + device.host + "|" + std::to_string(device.port) + "|" +
           (device.address ? quarlin::poll::endpointText(*device.address) : "") + "|" +
           (device.community ? *device.community : "");
}

TEST(DeviceList, ReadsEachKindOfLine) {
    struct Case {
        const char* line;
        // A device as describe writes it, "skip", or "!" and the error.
        const char* expected;
    };
    // Host names get no address at this stage. The community is the second field and may hold '#'
    // and ';'; only a line starting with one of them is a comment. Surrounding blanks and a final
    // '\r' are dropped. Without a port, 161 is used.
    const Case cases[] = {
        {"router1", "router1|router1|161||"},
        {"core-1.example.net:1161 private", "core-1.example.net:1161|core-1.example.net|1161||private"},
        {"192.0.2.7", "192.0.2.7|192.0.2.7|161|192.0.2.7|"},
        {"192.0.2.7:162\tse#c;ret", "192.0.2.7:162|192.0.2.7|162|192.0.2.7:162|se#c;ret"},
        {"2001:DB8::1", "2001:DB8::1|2001:DB8::1|161|2001:db8::1|"},
        {"::1 other", "::1|::1|161|::1|other"},
        {"[2001:db8::1]:1161 c", "[2001:db8::1]:1161|2001:db8::1|1161|[2001:db8::1]:1161|c"},
        {"[::ffff:192.0.2.1]", "[::ffff:192.0.2.1]|::ffff:192.0.2.1|161|::ffff:c000:201|"},
        {"  \thost_a  community \t", "host_a|host_a|161||community"},
        {"host:65535 c\r", "host:65535|host|65535||c"},
        {"", "skip"},
        {" \t ", "skip"},
        {"\r", "skip"},
        {"# a comment", "skip"},
        {"  ; a comment, too", "skip"},
        {"#", "skip"},
        {"a b c", "!more than two fields: give a device and optionally its community"},
        {"host:0", "!bad port '0': give 1 to 65535"},
        {"host:65536", "!bad port '65536': give 1 to 65535"},
        {"host:16x", "!bad port '16x': give 1 to 65535"},
        {"host:", "!bad port '': give 1 to 65535"},
        {":161", "!no host before ':161'"},
        {"[::1", "!missing ']' after '[::1'"},
        {"[::1]x", "!unexpected 'x' after ']': give :PORT or nothing"},
        {"[::1]:", "!bad port '': give 1 to 65535"},
        {"[192.0.2.1]:161", "!'192.0.2.1' is not an IPv6 address"},
        {"[router1]", "!'router1' is not an IPv6 address"},
        {"2001:db8::g", "!'2001:db8::g' is not an IPv6 address"},
        {"2001:db8::1:1161:7:8:9:10", "!'2001:db8::1:1161:7:8:9:10' is not an IPv6 address"},
        {"10.0.0.256", "!'10.0.0.256' is not an IPv4 address"},
        {"10.1 public", "!'10.1' is not an IPv4 address"},
        {"router/1", "!'router/1' is not a host name or an address"},
        {"host\x01 c", "!a control character in the line"},
    };
    for (const Case& c : cases) {
        const ListLine line = quarlin::poll::parseListLine(c.line);
        // Starts as "skip", so any kind other than Device or Malformed reads as a skipped line.
        std::string got = "skip";
        if (line.kind == ListLine::Kind::Device) got = describe(line.device);
        if (line.kind == ListLine::Kind::Malformed) got = "!" + line.error;
        EXPECT_EQ(got, c.expected) << "line '" << c.line << "'";
    }
}

// A file under the test's temporary folder, removed when it goes.
class ListFile {
public:
    ListFile(const std::string& name, const std::string& content) : path_(::testing::TempDir() + name) {
        // Binary mode writes the content unchanged, so the test controls the exact octets,
        // including the '\r' and a byte-order mark.
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        // This is EXPECT rather than ASSERT because a constructor cannot leave the test. The test
        // is marked failed and the file is simply not written.
        EXPECT_NE(file, nullptr) << path_;
        if (file != nullptr) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
    }
    ~ListFile() { std::remove(path_.c_str()); }
    // Copying is disabled so that two objects never remove the same file.
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(DeviceList, ReadsListsInOrderAndNamesEachMalformedLineByListAndNumber) {
    const ListFile first("first.txt", "\xEF\xBB\xBFrouter1\r\n# comment\r\n\r\nrouter2:0\r\n192.0.2.1 c\r\n");
    // The second list has no final newline, and its last line "[::1]" is still read.
    const ListFile second("second.txt", "a b c\n[::1]");
    OutputCapture standardInput;
    std::fputs("stdin-host\nbad!\n", standardInput.file());
    // Rewinds so the reader starts at the first line just written.
    std::rewind(standardInput.file());

    OutputCapture errors;
    std::vector<ListedDevice> devices;
    const quarlin::poll::ListReading reading =
        quarlin::poll::readLists({first.path(), "-", second.path()}, standardInput.file(), errors.file(), devices);

    EXPECT_EQ(reading.failure, "");
    // Three malformed lines leave failure empty: bad lines are reported and skipped, and the
    // reading goes on.
    EXPECT_EQ(reading.malformedLines, 3u);
    EXPECT_EQ(errors.text(), first.path() + ":4: bad port '0': give 1 to 65535\n" +
                                 "(standard input):2: 'bad!' is not a host name or an address\n" + second.path() +
                                 ":1: more than two fields: give a device and optionally its community\n");
    std::vector<std::string> listed;
    for (const ListedDevice& device : devices) listed.push_back(describe(device));
    EXPECT_EQ(listed, (std::vector<std::string>{"router1|router1|161||", "192.0.2.1|192.0.2.1|161|192.0.2.1|c",
                                                "stdin-host|stdin-host|161||", "[::1]|::1|161|::1|"}));
}

TEST(DeviceList, NoListReadsStandardInputAndAnUnreadableListStopsTheReading) {
    OutputCapture standardInput;
    std::fputs("192.0.2.9\n", standardInput.file());
    std::rewind(standardInput.file());
    OutputCapture errors;
    std::vector<ListedDevice> devices;
    // With no list named, the standard input that was passed in is read.
    EXPECT_EQ(quarlin::poll::readLists({}, standardInput.file(), errors.file(), devices).failure, "");
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].text, "192.0.2.9");

    const std::string missing = ::testing::TempDir() + "no-such-list.txt";
    const quarlin::poll::ListReading reading =
        quarlin::poll::readLists({"-", missing, "-"}, standardInput.file(), errors.file(), devices);
    // An unreadable list comes back as the failure text, prefixed with "cannot read" and the path.
    // Nothing is written to the error stream for it.
    EXPECT_EQ(reading.failure.rfind("cannot read '" + missing + "': ", 0), 0u) << reading.failure;
    EXPECT_EQ(errors.text(), "");
}

}  // namespace
