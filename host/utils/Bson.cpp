#include "host/utils/Bson.h"

#include <strings.h>

namespace utils {
namespace {

constexpr std::size_t kEmptyDocumentSize = 5;
constexpr int kMaxLoggedDepth = 32;

bool isSecret(const char* fieldName) {
    return strcasestr(fieldName, "password") || strcasestr(fieldName, "authcode");
}

bson::BSONObj masked(const bson::BSONObj& document, int depth) {
    bson::BSONObjBuilder copy;
    for (bson::BSONObjIterator fields(document); fields.more();) {
        const bson::BSONElement field = fields.next();
        const char* name = field.fieldName();
        if (isSecret(name)) {
            copy.append(name, "***");
        } else if (!field.mayEncapsulate()) {
            copy.append(field);
        } else if (depth == kMaxLoggedDepth) {
            copy.append(name, "...");
        } else if (field.type() == bson::BSONType::CodeWScope) {
            copy.appendCodeWScope(name, field.codeWScopeCode(), masked(field.codeWScopeObject(), depth + 1));
        } else if (field.type() == bson::BSONType::Array) {
            copy.appendArray(name, masked(field.embeddedObject(), depth + 1));
        } else {
            copy.append(name, masked(field.embeddedObject(), depth + 1));
        }
    }
    return copy.obj();
}

}  // namespace

bool isValidBson(std::string_view bytes) {
    if (bytes.size() < kEmptyDocumentSize || bytes.size() > mongo::BSONObjMaxUserSize ||
        mongo::ConstDataView(bytes.data()).readLE<std::uint32_t>() != bytes.size()) {
        return false;
    }
    // The validator prints a top-level "_id" into its error text, and a deeply nested one overflows the stack while it
    // does. One level down, no field is special.
    const int size = static_cast<int>(bytes.size());
    bson::BSONObjBuilder wrapper(size + 8);
    wrapper.appendObject("", bytes.data(), size);
    const bson::BSONObj wrapped = wrapper.done();
    return mongo::validateBSON(wrapped.objdata(), wrapped.objsize()).isOK();
}

std::string toLogText(const bson::BSONObj& document) {
    return masked(document, 0).toString();
}

}  // namespace utils
