/*
 * Creates or opens a named section and maps it, leaving the view null on failure.
 */
#include "corvane/named_section.h"

#include "platform/kernel/section.h"

SectionOpen MapNamedSection(std::u16string_view name, std::uint64_t bytes, void** view) {
  *view = nullptr;
  const kernel::Handle section = kernel::CreateSection(name, bytes);
  if (section == kernel::kNoHandle) return SectionOpen::CreateFailed;
  // An already existing section may be smaller than asked, so its real size is checked before
  // mapping.
  void* mapped = kernel::SectionSize(section) >= bytes ? kernel::MapSection(section) : nullptr;
  if (mapped == nullptr) {
    kernel::CloseHandle(section);
    return SectionOpen::MapFailed;
  }
  *view = mapped;
  return SectionOpen::Mapped;
}
