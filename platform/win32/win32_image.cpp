// SPDX-License-Identifier: MIT
// The Win32 backend's picture boxes: the picture's resource, its bitmap, and the box's own
// window procedure, which draws it and reports the left button.
#include <algorithm>
#include <cstdint>

#include <zlib.h>

#include "platform/EFormError.h"
#include "platform/pictures/bitmap.h"
#include "platform/win32/Win32Backend.h"

namespace {

// Draws the picture from the box's top-left corner at its own size, on the form's background
// around it.
void Paint(const Native& image) {
    PAINTSTRUCT paint;
    const HDC context = BeginPaint(image.window, &paint);
    RECT client;
    GetClientRect(image.window, &client);
    FillRect(context, &client, Background(*image.form));
    if (image.bitmap != nullptr) {
        BITMAP size;
        GetObjectW(image.bitmap, sizeof size, &size);
        const HDC memory = CreateCompatibleDC(context);
        const HGDIOBJ previous = SelectObject(memory, image.bitmap);
        BitBlt(context, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(image.window, &paint);
}

// The box draws its picture itself: a static control would size itself to the picture and, on
// wine, leave the rest of the box white. It tells of the left button's press and release; the
// static control itself only tells of the press.
LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
    auto& image = *reinterpret_cast<Native*>(data);
    const Point at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint(image);
            return 0;
        case WM_LBUTTONDOWN:
            SetCapture(window);
            image.events.Pressed(at);
            return 0;
        case WM_LBUTTONUP:
            // Let go before the click's handler runs, which may open a modal box.
            if (GetCapture() == window) {
                image.releasing = true;
                ReleaseCapture();
                image.releasing = false;
            }
            image.events.Released(at);
            return 0;
        case WM_CAPTURECHANGED:
            if (!image.releasing) {
                image.events.Released(std::nullopt);
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, ImageProcedure, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void SubclassImage(Native& image) {
    SetWindowSubclass(image.window, ImageProcedure, 0, reinterpret_cast<DWORD_PTR>(&image));
}

void UnsubclassImage(Native& image) {
    RemoveWindowSubclass(image.window, ImageProcedure, 0);
}

namespace {

// The bytes of resource `name` of `type` in the program file, in place; none when it has none.
std::optional<std::string_view> Find(const std::u16string& name, const wchar_t* type) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, Wide(name), type);
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return std::nullopt;
    }
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found));
}

}  // namespace

// The picture's name is ASCII; its stream is an RCDATA resource, read in place, or a DEFLATED
// one, as a picture that compresses well is carried (platform/win32/deflate_resource.py): its
// size as 8 little-endian bytes, then its zlib stream.
std::optional<std::string_view> Win32Backend::Resource(std::string_view name,
                                                       std::string& unpacked) const {
    const std::u16string wide(name.begin(), name.end());
    if (const auto stored = Find(wide, RT_RCDATA)) {
        return stored;
    }
    const auto deflated = Find(wide, L"DEFLATED");
    if (!deflated) {
        return std::nullopt;
    }
    std::uint64_t size = 0;
    if (deflated->size() < sizeof size) {
        throw EFormError("its resource is cut short");
    }
    for (int i = 7; i >= 0; --i) {
        size = size << 8 | static_cast<unsigned char>((*deflated)[static_cast<std::size_t>(i)]);
    }
    // No picture that a form shows comes near this; a larger size is a damaged resource.
    constexpr std::uint64_t kLargest = std::uint64_t{256} << 20;
    if (size > kLargest) {
        throw EFormError("its resource is damaged");
    }
    unpacked.resize(static_cast<std::size_t>(size));
    uLongf length = static_cast<uLongf>(size);
    const auto* stream = reinterpret_cast<const Bytef*>(deflated->data() + sizeof size);
    if (uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &length, stream,
                   static_cast<uLong>(deflated->size() - sizeof size)) != Z_OK ||
        length != size) {
        throw EFormError("its resource is damaged");
    }
    return std::string_view(unpacked);
}

void Win32Backend::ShowPicture(Native* image, const Bitmap& shown) {
    HBITMAP made = nullptr;
    if (!shown.GetSize().Empty()) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = shown.width;
        format.bmiHeader.biHeight = -shown.height;  // top row first, as the bitmap's
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        made = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (made == nullptr) {
            throw EFormError("no memory to show it");
        }
        // 0xFFRRGGBB is the section's blue, green, red order.
        std::copy(shown.pixels.begin(), shown.pixels.end(), static_cast<std::uint32_t*>(bits));
    }
    if (image->bitmap != nullptr) {
        DeleteObject(image->bitmap);
    }
    image->bitmap = made;
    InvalidateRect(image->window, nullptr, TRUE);
}
