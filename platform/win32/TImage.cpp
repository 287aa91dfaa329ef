// SPDX-License-Identifier: MIT
#include "platform/TImage.h"

#include <algorithm>

#include "platform/EFormError.h"
#include "platform/win32/native.h"

namespace {

ImageNative& Image(const TImage* image) {
    return static_cast<ImageNative&>(image->GetNative());
}

// The picture `name`, an ASCII name, among the program's RCDATA resources, in place; none when it
// is not there.
std::optional<std::string_view> Resource(const std::string& name) {
    const std::u16string wide(name.begin(), name.end());
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, Wide(wide), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (found == nullptr) {
        return std::nullopt;
    }
    const HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return std::nullopt;
    }
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found));
}

// A left-button click pressed and released within the box clicks it; the static control itself
// only tells of the press.
LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
    auto* image = reinterpret_cast<ImageNative*>(data);
    return Guarded(0, [&]() -> LRESULT {
        switch (message) {
            case WM_LBUTTONDOWN:
                image->pressed = true;
                SetCapture(window);
                return 0;
            case WM_LBUTTONUP:
                if (image->pressed) {
                    image->pressed = false;
                    ReleaseCapture();
                    RECT client;
                    GetClientRect(window, &client);
                    const POINT at{static_cast<short>(LOWORD(lParam)),
                                   static_cast<short>(HIWORD(lParam))};
                    if (PtInRect(&client, at)) {
                        TControl::Fire(image->owner.OnClick);
                    }
                }
                return 0;
            case WM_CAPTURECHANGED:
                image->pressed = false;
                break;
            case WM_NCDESTROY:
                RemoveWindowSubclass(window, ImageProcedure, 0);
                break;
            default:
                break;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

}  // namespace

// SS_NOTIFY, so that the box gets the pointer rather than the form behind it.
ImageNative::ImageNative(FormNative* on, TImage& image)
    : Native(on, L"STATIC", SS_BITMAP | SS_NOTIFY, 0), owner(image) {
    SetWindowSubclass(window, ImageProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

ImageNative::~ImageNative() {
    RemoveWindowSubclass(window, ImageProcedure, 0);
    if (bitmap != nullptr) {
        const auto shown =
            reinterpret_cast<HBITMAP>(SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, 0));
        if (shown != bitmap) {
            DeleteObject(shown);
        }
        DeleteObject(bitmap);
    }
}

void ImageNative::Decode() {
    const std::optional<std::string_view> stream = Resource(picture);
    if (!stream) {
        throw EFormError("picture " + picture + ": not found among the program's resources");
    }
    Bitmap shown;
    try {
        shown = DecodePicture(
            *stream, {Scaled(bounds.right - bounds.left), Scaled(bounds.bottom - bounds.top)},
            proportional);
    } catch (const EFormError& error) {
        throw EFormError("picture " + picture + ": " + error.what());
    }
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
            throw EFormError("picture " + picture + ": no memory to show it");
        }
        // 0xFFRRGGBB is the section's blue, green, red order; the alpha byte is cleared, as a
        // static control would take a copy of a bitmap with alpha and blend it.
        std::transform(shown.pixels.begin(), shown.pixels.end(), static_cast<std::uint32_t*>(bits),
                       [](std::uint32_t pixel) { return pixel & 0x00FFFFFFu; });
    }
    const auto replaced = reinterpret_cast<HBITMAP>(
        SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made)));
    if (replaced != nullptr && replaced != bitmap) {
        DeleteObject(replaced);
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    bitmap = made;
    // The control takes the bitmap's size; the box keeps its own, the picture at its top left.
    ApplyBounds();
}

void ImageNative::Rescale() {
    Native::Rescale();
    if (loaded) {
        Decode();
    }
}

TImage::TImage(TForm& owner)
    : TControl(std::make_unique<ImageNative>(&static_cast<FormNative&>(owner.GetNative()), *this)) {
}

void TImage::SetPicture(std::string_view resource) {
    Image(this).picture = std::string(resource);
}

void TImage::SetProportional(bool proportional) {
    Image(this).proportional = proportional;
}

void TImage::Loaded() {
    ImageNative& image = Image(this);
    if (image.picture.empty()) {
        return;
    }
    image.loaded = true;
    image.Decode();
}
